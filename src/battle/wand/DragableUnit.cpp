/*
 * Puts a unit on the grid while keeping its transform, the occupied mark in the stage's GridCell
 * and StayCell in step. SetIntoCell does not free the cell the unit leaves, so code that moves a
 * unit does that itself.
 */
#include "battle/wand/DragableUnit.h"

#include "battle/grid/GridHandler.h"
#include "core/assets/AudioManager.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"

void DragableUnit::SetIntoCell(int x, int y, int z) {
    const engine::Vec3 world = Game::GridHandler().GetCellWorldPos(x, y, z);
    engine::Transform& transform = Owner().GetTransform();
    transform.SetPosition(
        {world.x + GridHandler::kUnitOffset, world.y + GridHandler::kUnitOffset, transform.Position().z});
    Game::World().Stage().GridCell.SetCellFalse(x, y, z);
    StayCell = engine::CellCoord{x, y, z};
}

void DragableUnit::SkillSetIntoTargetCell() {
    const engine::CellCoord cell = Game::GridHandler().GetCell(Game::SkillTarget().GetTransform().Position());
    GridCell& cells = Game::World().Stage().GridCell;
    if (!cells.IsPlaceableCell(cell)) {
        Game::SendEvent(GameEvents::showTips, 20);
        return;
    }
    // Must come before SetIntoCell: afterwards StayCell names the new cell, and this call would
    // free that one.
    cells.SetCellTrue(StayCell);
    SetIntoCell(cell);
    Game::AudioManager().PlaySet();
}
