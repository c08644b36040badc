#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec.h"
#include "engine/grid/Grid.h"

#include <map>
#include <tuple>

namespace engine {
class GameObject;
}

// Orders cells row by row from y = 0, x ascending within a row: the order of GridMap and of the occupancy
// map.
struct CellOrder {
    bool operator()(const engine::CellCoord& a, const engine::CellCoord& b) const {
        return std::tie(a.z, a.y, a.x) < std::tie(b.z, b.y, b.x);
    }
};

// Lays out the placement grid: a marker per cell under the handler, and world positions to cells and back.
// Which cells are free is the run's GridCell.
class GridHandler final : public engine::Component {
public:
    // The columns and rows the occupancy rules need at least.
    static constexpr int kMinColumns = 12;
    static constexpr int kMinRows = 25;
    // A unit stands this far right of and above its cell's world position.
    static constexpr float kUnitOffset = 0.175f;

    // _zPos := trunc(own z); one marker per cell, row by row from y = 0, moved by half its own scale.
    void Init();

    // The cell containing the world point (x, y) at the grid's z (the z given is not used).
    engine::CellCoord GetCell(float x, float y, float z) const;
    engine::CellCoord GetCell(engine::Vec3 world) const { return GetCell(world.x, world.y, world.z); }
    // The world position of cell (x, y) at the grid's z.
    engine::Vec3 GetCellWorldPos(int x, int y, int z) const;

    const std::map<engine::CellCoord, engine::Handle<engine::GameObject>, CellOrder>& GridMap() const {
        return _gridMap;
    }
    int ZPos() const { return _zPos; }

    // Scene values.
    engine::Handle<engine::Grid> _grid;
    engine::Handle<const engine::GameObject> _cell; // the marker template
    int GridSize[2] = {kMinColumns, kMinRows};      // columns, rows

    std::string TypeName() const override { return "GridHandler"; }

private:
    int _zPos = 0;
    std::map<engine::CellCoord, engine::Handle<engine::GameObject>, CellOrder> _gridMap;
};
