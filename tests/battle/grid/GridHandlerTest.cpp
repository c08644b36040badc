/*
 * Checks how the grid handler lays out its cells and turns positions into cells and back.
 * MakeHandler builds a scene object with a grid and a marker template, and a test then calls Init
 * before it reads the map or converts a position.
 */
#include "battle/grid/GridHandler.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The scene's layout: cells 0.35, cell (0, 0) at (-2.1, -105.8), the handler at z 0.
class GridHandlerTest : public ::testing::Test {
protected:
    // The grid and the marker template are assigned here by hand, so they are in place before a
    // test calls Init.
    GridHandler& MakeHandler(float z = 0) {
        engine::GameObject& o = engine.ActiveScene().Create("GridHandler");
        o.GetTransform().SetPosition({-2.1f, -105.8f, z});
        GridHandler& handler = o.AddComponent<GridHandler>();
        handler._grid = &o.AddComponent<engine::Grid>(engine::Vec2{0.35f, 0.35f});
        engine::GameObject& marker = engine.ActiveScene().Create("Cell");
        marker.GetTransform().SetLocalScale({0.35f, 0.35f, 1});
        handler._cell = &marker;
        return handler;
    }
    engine::Engine engine;
};

TEST_F(GridHandlerTest, GridMapListsRowByRowAndMarkersSitHalfTheirScaleIn) {
    GridHandler& handler = MakeHandler(-0.7f);
    handler.Init();
    EXPECT_EQ(handler.ZPos(), 0); // truncated toward zero
    ASSERT_EQ(handler.GridMap().size(), 12u * 25u);
    std::vector<engine::CellCoord> order;
    for (const auto& [cell, marker] : handler.GridMap())
        order.push_back(cell);
    EXPECT_EQ(order[0].x, 0);
    EXPECT_EQ(order[1].x, 1);
    EXPECT_EQ(order[11].x, 11);
    EXPECT_EQ(order[12].x, 0);
    EXPECT_EQ(order[12].y, 1);
    const engine::GameObject* first = handler.GridMap().begin()->second.Get();
    ASSERT_NE(first, nullptr);
    // The marker is expected at the middle of its cell: -2.1 + 0.175 = -1.925 across and -105.8 +
    // 0.175 = -105.625 up.
    EXPECT_NEAR(first->GetTransform().Position().x, -2.1f + 0.175f, 1e-5f);
    EXPECT_NEAR(first->GetTransform().Position().y, -105.8f + 0.175f, 1e-4f);
}

TEST_F(GridHandlerTest, EveryPlacementPointMapsBackToItsCell) {
    GridHandler& handler = MakeHandler();
    handler.Init();
    for (int y = 0; y < GridHandler::kMinRows; ++y)
        for (int x = 0; x < GridHandler::kMinColumns; ++x) {
            // The odd depths 99 and -40 show that the z passed in does not reach the cell, whose z
            // stays 0.
            const engine::Vec3 world = handler.GetCellWorldPos(x, y, 99);
            const engine::CellCoord cell =
                handler.GetCell(world.x + GridHandler::kUnitOffset, world.y + GridHandler::kUnitOffset, -40);
            EXPECT_EQ(cell.x, x);
            EXPECT_EQ(cell.y, y);
            EXPECT_EQ(cell.z, 0);
        }
    // The point is 0.1 left of the origin, or -0.29 cells, so the index must round down to -1;
    // truncation would give column 0.
    EXPECT_EQ(handler.GetCell(-2.2f, -105.7f, 0).x, -1); // left of the grid
}

} // namespace
