#include "data/ShippedData.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/grid/Grid.h"

#include <gtest/gtest.h>

namespace {

engine::Vec2 ReadVec2(const nlohmann::json& xy) {
    return {xy.at(0).get<float>(), xy.at(1).get<float>()};
}

// A unit placed on a cell stands at the cell's corner + 0.175 in x and y; the drop and every later cell
// lookup read that point back through the grid, so each of the 12 x 25 cells must map back to itself.
TEST(ShippedScene, EveryCellsPlacementPointMapsBackToItsCell) {
    constexpr int columns = 12;
    constexpr int rows = 25;
    constexpr float placementOffset = 0.175f;
    const auto handler = shipped::ReadJson("scene.json").at("GridHandler");
    ASSERT_EQ(handler.at("GridSize").at(0).get<int>(), columns) << "scene.json GridHandler.GridSize[0]";
    ASSERT_EQ(handler.at("GridSize").at(1).get<int>(), rows) << "scene.json GridHandler.GridSize[1]";
    const engine::Vec2 cellSize = ReadVec2(handler.at("CellSize"));
    EXPECT_EQ(cellSize.x, 2 * placementOffset)
        << "scene.json GridHandler.CellSize[0]: units stand at the centre";
    EXPECT_EQ(cellSize.y, 2 * placementOffset)
        << "scene.json GridHandler.CellSize[1]: units stand at the centre";
    const auto& origin = handler.at("Origin");

    engine::Engine engine;
    engine::GameObject& object = engine.ActiveScene().Create("GridHandler");
    object.GetTransform().SetLocalPosition(
        {origin.at(0).get<float>(), origin.at(1).get<float>(), origin.at(2).get<float>()});
    const engine::Grid& grid = object.AddComponent<engine::Grid>(cellSize);
    engine::ForEachCell(columns, rows, [&](int x, int y) {
        engine::Vec3 point = grid.CellToWorld(x, y);
        point.x += placementOffset;
        point.y += placementOffset;
        const engine::CellCoord cell = grid.WorldToCell(point);
        if (cell.x != x || cell.y != y)
            ADD_FAILURE() << "scene.json GridHandler: cell (" << x << ", " << y << ") placed at (" << point.x
                          << ", " << point.y << ") reads back as (" << cell.x << ", " << cell.y << ")";
    });
}

// Every normal stage's waves need at least one normal and one wild spawn point.
TEST(ShippedScene, HasNormalAndWildSpawnPoints) {
    const DesignDataLimits limits = shipped::Limits();
    EXPECT_GE(limits.normalSpawnerCount, 1)
        << "scene.json MonsterSpawnerManager.MonsterSpawners: no normal spawner";
    EXPECT_GE(limits.wildSpawnerCount, 1)
        << "scene.json MonsterSpawnerManager.MonsterSpawners: no wild spawner";
}

} // namespace
