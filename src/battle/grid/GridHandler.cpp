/*
 * Builds the marker map and converts between world points and cells through the bound layout. Init
 * fixes the z plane that later lookups put into their results, so it has to run before them.
 */
#include "battle/grid/GridHandler.h"

#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <stdexcept>

namespace {
// An unset layout ends in an exception here, not in a null dereference in a caller.
engine::Grid& GridOf(const engine::Handle<engine::Grid>& grid) {
    if (!grid)
        throw std::logic_error("GridHandler: the grid layout is not set");
    return *grid.Get();
}
} // namespace

void GridHandler::Init() {
    _zPos = static_cast<int>(Owner().GetTransform().Position().z);
    engine::Grid& grid = GridOf(_grid);
    _gridMap.clear();
    engine::ForEachCell(GridSize[0], GridSize[1], [&](int x, int y) {
        engine::Vec3 world = grid.CellToWorld(x, y);
        world.z = static_cast<float>(_zPos);
        engine::GameObject* marker = nullptr;
        if (const engine::GameObject* templ = _cell.Get())
            marker = &Owner().GetScene().Instantiate(*templ, &Owner(), world, 0);
        else
            marker = &Owner().GetScene().Create("Cell", &Owner());
        engine::Transform& transform = marker->GetTransform();
        const engine::Vec3 scale = transform.LocalScale();
        // With world (2, 3) and a marker scale of 0.5, the marker ends at (2.25, 3.25).
        transform.SetPosition({world.x + scale.x / 2, world.y + scale.y / 2, world.z});
        // GetCell puts the same _zPos into its result, so that cell works as a key.
        _gridMap[engine::CellCoord{x, y, _zPos}] = marker;
    });
}

engine::CellCoord GridHandler::GetCell(float x, float y, float z) const {
    (void)z;
    const engine::CellCoord cell = GridOf(_grid).WorldToCell({x, y, 0});
    return engine::CellCoord{cell.x, cell.y, _zPos};
}

engine::Vec3 GridHandler::GetCellWorldPos(int x, int y, int z) const {
    (void)z;
    engine::Vec3 world = GridOf(_grid).CellToWorld(x, y);
    world.z = static_cast<float>(_zPos);
    return world;
}
