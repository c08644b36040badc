/*
 * Converts between integer cells and world positions, with the owner's position at the time of the
 * call as origin. The cell size is checked before it is stored, so the divisions never see zero.
 */
#include "engine/grid/Grid.h"

#include "engine/base/GameObject.h"
#include "engine/util/NumberText.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

int ClampToInt(float v) {
    // Tested first because NaN fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(v))
        return std::numeric_limits<int>::min();
    // Floats at or beyond 2^31 do not convert; the largest float below is 2147483520.
    if (v >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (v < -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace

Grid::Grid(Vec2 cellSize) {
    SetCellSize(cellSize);
}

void Grid::SetCellSize(Vec2 cellSize) {
    if (!(cellSize.x > 0) || !(cellSize.y > 0) || !std::isfinite(cellSize.x) || !std::isfinite(cellSize.y))
        throw std::invalid_argument("grid cell size must be above 0, got (" + FormatFloat(cellSize.x) + ", " +
                                    FormatFloat(cellSize.y) + ")");
    _cellSize = cellSize;
}

Vec3 Grid::CellToWorld(int x, int y) const {
    Vec3 origin = Owner().GetTransform().Position();
    return {origin.x + static_cast<float>(x) * _cellSize.x, origin.y + static_cast<float>(y) * _cellSize.y,
            origin.z};
}

CellCoord Grid::WorldToCell(Vec3 world) const {
    Vec3 origin = Owner().GetTransform().Position();
    // With origin 0 and size 2, x = -0.5 gives floor(-0.25) = -1; a plain cast would give 0.
    return {ClampToInt(std::floor((world.x - origin.x) / _cellSize.x)),
            ClampToInt(std::floor((world.y - origin.y) / _cellSize.y)), ClampToInt(std::trunc(origin.z))};
}

} // namespace engine
