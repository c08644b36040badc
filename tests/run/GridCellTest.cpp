#include "run/registries/GridCell.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// The cells of a grid as its handler makes them: row by row from y = 0, x ascending.
std::vector<engine::CellCoord> Cells(int columns, int rows, int z = 0) {
    std::vector<engine::CellCoord> cells;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            cells.push_back({x, y, z});
    return cells;
}

TEST(GridCellTest, KeepsTheGridsRowMajorOrder) {
    GridCell grid;
    grid.SetGridCell(Cells(12, 25));
    ASSERT_EQ(grid.CellCount(), 300);
    // (1,0) comes before (0,1): map machines walk the cells in this order.
    EXPECT_EQ(grid.GridCells()[1].cell, (engine::CellCoord{1, 0, 0}));
    EXPECT_EQ(grid.GridCells()[12].cell, (engine::CellCoord{0, 1, 0}));
}

TEST(GridCellTest, PlaceableOnlyInsideTheBoundsAndWhenFree) {
    GridCell grid;
    grid.SetGridCell(Cells(12, 25));
    grid.SetCellFalse(5, 5, 0);
    struct Case {
        int x, y;
        bool placeable;
    };
    const Case cases[] = {{0, 0, true},   {11, 24, true}, {5, 5, false}, {12, 0, false},
                          {0, 25, false}, {-1, 3, false}, {3, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(grid.IsPlaceableCell(c.x, c.y, 0), c.placeable) << c.x << "," << c.y;
    grid.SetCellTrue(5, 5, 0);
    EXPECT_TRUE(grid.IsPlaceableCell(5, 5, 0));
    grid.SetCellFalse(1, 1, 0);
    grid.Reset();
    EXPECT_TRUE(grid.IsPlaceableCell(1, 1, 0));
}

TEST(GridCellTest, OutOfBoundsIsAnsweredWithoutTheMapAndAMissingInBoundsCellIsAnError) {
    GridCell grid;
    grid.SetGridCell(Cells(4, 4));
    EXPECT_FALSE(grid.IsPlaceableCell(12, 0, 0));
    EXPECT_FALSE(grid.IsPlaceableCell(0, 25, 0));
    EXPECT_THROW(grid.IsPlaceableCell(6, 6, 0), std::logic_error);
    grid.SetCellFalse(6, 6, 0); // a cell not yet listed is added
    EXPECT_EQ(grid.CellCount(), 17);
    EXPECT_FALSE(grid.IsPlaceableCell(6, 6, 0));
}

} // namespace
