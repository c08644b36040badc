#include "engine/grid/Grid.h"

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

class GridTest : public ::testing::Test {
protected:
    Grid& MakeGrid(Vec3 origin, Vec2 cellSize) {
        GameObject& o = engine.ActiveScene().Create("Grid");
        o.GetTransform().SetLocalPosition(origin);
        return o.AddComponent<Grid>(cellSize);
    }
    Engine engine;
};

TEST_F(GridTest, WorldPointsToCellsUseFloorAndTheGridsTruncatedZ) {
    const Grid& grid = MakeGrid({1, 2, 3.7f}, {0.5f, 0.25f});
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    const std::vector<std::pair<Vec3, CellCoord>> table = {
        {{1, 2, 0}, {0, 0, 3}},         // the origin is cell (0, 0)
        {{1.49f, 2.24f, 0}, {0, 0, 3}}, // just inside the first cell
        {{1.5f, 2.25f, 0}, {1, 1, 3}},  // an exact edge belongs to the next cell
        {{0.999f, 2, 0}, {-1, 0, 3}},   // left of the grid: negative, not truncated to 0
        {{1, 1.99f, 0}, {0, -1, 3}},    // below the grid
        {{0, 1, 0}, {-2, -4, 3}},
        {{1.2f, 2.1f, -50}, {0, 0, 3}}, // the point's z is ignored
        {{7, 8.5f, 0}, {12, 26, 3}},
        {{-1.0e10f, 1.0e10f, 0}, {kLowest, kHighest, 3}},
        {{std::nanf(""), 2, 0}, {kLowest, 0, 3}},
    };
    for (const auto& [point, cell] : table) {
        SCOPED_TRACE(std::to_string(point.x) + ", " + std::to_string(point.y));
        EXPECT_EQ(grid.WorldToCell(point), cell);
    }
    EXPECT_EQ(grid.CellToWorld(2, 3), (Vec3{2, 2.75f, 3.7f}));
    EXPECT_EQ(grid.CellToWorld(CellCoord{-1, -2, 99}), (Vec3{0.5f, 1.5f, 3.7f}));
}

TEST_F(GridTest, ANegativeGridZTruncatesTowardZero) {
    const Grid& grid = MakeGrid({0, 0, -3.7f}, {1, 1});
    EXPECT_EQ(grid.WorldToCell({0.5f, 0.5f, 0}), (CellCoord{0, 0, -3}));
    const Grid& shallow = MakeGrid({0, 0, -0.9f}, {1, 1});
    EXPECT_EQ(shallow.WorldToCell({0.5f, 0.5f, 0}).z, 0);
}

TEST_F(GridTest, EveryPlacementPointOfTwelveByTwentyFiveCellsMapsBackToItsCell) {
    // A field grid like the game's: an origin left of and below the screen centre, parented and moved.
    GameObject& field = engine.ActiveScene().Create("Field");
    field.GetTransform().SetLocalPosition({-0.31f, 0.7f, 0});
    GameObject& o = engine.ActiveScene().Create("Grid", &field);
    o.GetTransform().SetLocalPosition({-2.47f, -5.83f, -1});
    const Grid& grid = o.AddComponent<Grid>(Vec2{0.466f, 0.43f});
    int visited = 0;
    ForEachCell(12, 25, [&](int x, int y) {
        ++visited;
        Vec3 corner = grid.CellToWorld(x, y);
        Vec3 placement{corner.x + 0.175f, corner.y + 0.175f, corner.z};
        EXPECT_EQ(grid.WorldToCell(placement), (CellCoord{x, y, -1})) << "cell " << x << ", " << y;
    });
    EXPECT_EQ(visited, 300);
}

TEST(GridCells, ForEachCellGoesRowByRowFromTheBottom) {
    std::vector<std::pair<int, int>> order;
    ForEachCell(3, 2, [&](int x, int y) { order.emplace_back(x, y); });
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
}

TEST(GridCells, ACellSizeMustBePositiveAndFinite) {
    Grid grid;
    for (Vec2 bad : {Vec2{0, 1}, Vec2{1, -0.5f}, Vec2{std::nanf(""), 1}, Vec2{1, INFINITY}}) {
        EXPECT_THROW(grid.SetCellSize(bad), std::invalid_argument);
    }
    EXPECT_EQ(grid.CellSize(), (Vec2{1, 1})); // unchanged by the refused sizes
}

} // namespace
} // namespace engine
