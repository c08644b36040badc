#pragma once

#include "engine/base/Component.h"
#include "engine/base/Vec.h"

#include <memory>

namespace engine {

// An integer cell of a Grid; z is the grid's layer depth.
struct CellCoord {
    int x = 0, y = 0, z = 0;
    friend bool operator==(const CellCoord&, const CellCoord&) = default;
};

// A placement grid: cells of a fixed size whose (0, 0) corner is the object's world position. float32.
class Grid final : public Component {
public:
    Grid() = default;
    // Throws std::invalid_argument unless both sides are finite and above 0.
    explicit Grid(Vec2 cellSize);

    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 cellSize);

    // (ox + x * sx, oy + y * sy, the grid's world z): the cell's lower-left corner.
    Vec3 CellToWorld(int x, int y) const;
    Vec3 CellToWorld(CellCoord cell) const { return CellToWorld(cell.x, cell.y); }
    // floor((p - origin) / size) in x and y, so points left of or below the grid give negative cells;
    // z = trunc(the grid's world z), the point's z is ignored. Non-finite or far-away values are clamped to
    // the int range (NaN gives the lowest int, a cell no bounds accept).
    CellCoord WorldToCell(Vec3 world) const;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

private:
    Vec2 _cellSize{1, 1};
};

// Visits every cell row by row from y = 0, x ascending: visit(x, y).
template <class F> void ForEachCell(int columns, int rows, F&& visit) {
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            visit(x, y);
}

} // namespace engine
