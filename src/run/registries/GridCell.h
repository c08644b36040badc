#pragma once

#include "engine/grid/Grid.h"

#include <vector>

// The occupancy of the placement grid: one entry per cell of the scene's grid, true when free, in the
// grid's own order (rows from y = 0, x ascending within a row), which is also the order map machines use.
class GridCell {
public:
    static constexpr int PlaceableColumns = 12;
    static constexpr int PlaceableRows = 25;

    struct Entry {
        engine::CellCoord cell;
        bool free = true;
    };

    // One free entry per cell of the grid's cell markers, in their order (made once with the run state).
    void SetGridCell(const std::vector<engine::CellCoord>& gridMap);
    // Every entry free (the end of a war).
    void Reset();
    // The entry becomes free / occupied; a cell not yet listed is appended.
    void SetCellTrue(int x, int y, int z);
    void SetCellFalse(int x, int y, int z);
    // False outside columns 0..11 and rows 0..24 (the map is not read); otherwise the cell's entry. A cell
    // inside those bounds that the grid lacks throws std::logic_error.
    bool IsPlaceableCell(int x, int y, int z) const;

    bool IsPlaceableCell(engine::CellCoord cell) const { return IsPlaceableCell(cell.x, cell.y, cell.z); }
    void SetCellTrue(engine::CellCoord cell) { SetCellTrue(cell.x, cell.y, cell.z); }
    void SetCellFalse(engine::CellCoord cell) { SetCellFalse(cell.x, cell.y, cell.z); }

    // The cells in order with their state.
    const std::vector<Entry>& GridCells() const { return _gridCells; }
    int CellCount() const { return static_cast<int>(_gridCells.size()); }

private:
    Entry* Find(int x, int y, int z);
    const Entry* Find(int x, int y, int z) const;
    void Set(int x, int y, int z, bool free);

    std::vector<Entry> _gridCells;
};
