/*
 * Stores the free state of grid cells in a flat vector that each lookup searches from the front.
 * Both setters go through Set, which changes the entry or appends a missing one, while
 * IsPlaceableCell only reads.
 */
#include "run/registries/GridCell.h"

#include "engine/util/NumberText.h"

#include <algorithm>
#include <stdexcept>
#include <string>

void GridCell::SetGridCell(const std::vector<engine::CellCoord>& gridMap) {
    _gridCells.clear();
    _gridCells.reserve(gridMap.size());
    // A coordinate that appears twice in gridMap keeps its first place and gets one entry.
    for (const engine::CellCoord& cell : gridMap)
        if (!Find(cell.x, cell.y, cell.z))
            _gridCells.push_back(Entry{cell, true});
}

void GridCell::Reset() {
    for (Entry& entry : _gridCells)
        entry.free = true;
}

void GridCell::SetCellTrue(int x, int y, int z) {
    Set(x, y, z, true);
}

void GridCell::SetCellFalse(int x, int y, int z) {
    Set(x, y, z, false);
}

bool GridCell::IsPlaceableCell(int x, int y, int z) const {
    // Tested before the lookup, so x = 12 gives false instead of the exception below; z has no
    // bounds here.
    if (x < 0 || x >= PlaceableColumns || y < 0 || y >= PlaceableRows)
        return false;
    const Entry* entry = Find(x, y, z);
    if (!entry)
        throw std::logic_error("GridCell.IsPlaceableCell: the grid has no cell (" + engine::FormatInt(x) +
                               ", " + engine::FormatInt(y) + ", " + engine::FormatInt(z) + ")");
    return entry->free;
}

GridCell::Entry* GridCell::Find(int x, int y, int z) {
    return const_cast<Entry*>(static_cast<const GridCell&>(*this).Find(x, y, z));
}

const GridCell::Entry* GridCell::Find(int x, int y, int z) const {
    const engine::CellCoord key{x, y, z};
    auto it =
        std::find_if(_gridCells.begin(), _gridCells.end(), [&](const Entry& e) { return e.cell == key; });
    return it == _gridCells.end() ? nullptr : &*it;
}

// Appending may move the entries, so a pointer from Find must not be kept across this call.
void GridCell::Set(int x, int y, int z, bool free) {
    if (Entry* entry = Find(x, y, z))
        entry->free = free;
    else
        _gridCells.push_back(Entry{engine::CellCoord{x, y, z}, free});
}
