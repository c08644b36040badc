/*
 * Creates a unit at the world point under the pointer, hands it to the wand for dragging, and
 * settles its fate in a callback when it is dropped. The callback looks up the cell under the
 * unit, and either sets the unit into it or runs resetAction and removes the unit. A machine must
 * also be paid for through StageController before it is set, while a hero is registered and its
 * roster card becomes Battle. The callbacks hold a copy of the world function and a handle to the
 * unit, not the controller, so they do not depend on the controller's lifetime.
 */
#include "run/controllers/StagePlayerSpawnController.h"

#include "battle/grid/GridHandler.h"
#include "battle/hero/CombatHero.h"
#include "battle/machine/CombatMachine.h"
#include "battle/wand/DragableUnit.h"
#include "battle/wand/PlayerSpawner.h"
#include "core/assets/AudioManager.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/input/Camera.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"
#include "profile/world/World.h"
#include "run/controllers/StageController.h"
#include "run/stage/Stage.h"

#include <stdexcept>

namespace {

// Needs a main camera in the owner's scene; without one no position exists, so it throws rather
// than spawn somewhere arbitrary.
engine::Vec3 ScreenToWorld(float x, float y) {
    engine::Camera* camera = engine::Camera::Main(Game::Instance().Owner().GetScene());
    if (!camera)
        throw std::logic_error("StagePlayerSpawnController: the scene has no main camera");
    return camera->ScreenToWorld({x, y});
}

// The cell comes from where the unit stands now, so it must be called while the unit is still
// alive.
engine::CellCoord CellUnder(const engine::GameObject& unit) {
    return Game::GridHandler().GetCell(unit.GetTransform().Position());
}

// An empty resetAction is allowed and skipped, as calling an empty std::function throws.
void Refuse(const std::function<void()>& resetAction) {
    if (resetAction)
        resetAction();
}

} // namespace

StagePlayerSpawnController::StagePlayerSpawnController()
    : StagePlayerSpawnController([]() -> ::World& { return Game::World(); }) {}

StagePlayerSpawnController::StagePlayerSpawnController(std::function<::World&()> world)
    : _world(std::move(world)) {}

::Stage& StagePlayerSpawnController::Stage() {
    return _world().Stage();
}

CombatHero& StagePlayerSpawnController::SpawnCombatHero(int heroId, float x, float y) {
    const engine::Vec3 world = ScreenToWorld(x, y);
    return Game::PlayerSpawner().SpawnCombatHero(heroId, world.x, world.y, world.z);
}

// The unit exists from the start of the drag but is listed in CombatHeroManager only after a valid
// drop, so until then it does not count as a fielded hero.
void StagePlayerSpawnController::SpawnCombatHeroToDrag(int heroId, float x, float y,
                                                       std::function<void()> resetAction) {
    CombatHero& unit = SpawnCombatHero(heroId, x, y);
    DragableUnit* dragable = unit.DragableUnit.Get();
    if (!dragable)
        throw std::logic_error("StagePlayerSpawnController: the hero unit has no DragableUnit");
    // A handle instead of a reference, because the unit can be destroyed before the drop and Get
    // then returns null.
    engine::Handle<CombatHero> handle(unit);
    Game::SetWandControlToDrag(*dragable,
                               [world = _world, handle, heroId, resetAction = std::move(resetAction)] {
                                   CombatHero* hero = handle.Get();
                                   if (!hero)
                                       return; // gone while dragged: nothing to place
                                   ::Stage& stage = world().Stage();
                                   const engine::CellCoord cell = CellUnder(hero->Owner());
                                   if (!stage.GridCell.IsPlaceableCell(cell)) {
                                       Refuse(resetAction);
                                       // Removed through the spawner and not through this class's
                                       // RemoveCombatHero, which would also free the cell. The
                                       // dragged unit never took that cell, and another unit may
                                       // be standing on it.
                                       Game::PlayerSpawner().RemoveCombatHero(*hero);
                                       Game::SendEvent(GameEvents::showTips, 20);
                                       return;
                                   }
                                   hero->DragableUnit->SetIntoCell(cell);
                                   hero->ShowWords();
                                   stage.CombatHeroManager.AddCombatHeroList(*hero);
                                   Game::AudioManager().PlaySet();
                                   // The card changes to Battle only after the hero is placed, so
                                   // a refused drop leaves its status alone. A hero without a
                                   // roster entry is still placed.
                                   if (StageHero* card = stage.StageHeroManager.GetStageHero(heroId))
                                       card->SetStageCardStatus(StageCardStatus::Battle);
                                   Game::SendEvent(GameEvents::showTips, 21);
                               });
}

void StagePlayerSpawnController::RemoveCombatHero(CombatHero& combatHero) {
    // The cell is read first: the unit's handles go null once its destruction is asked.
    const engine::CellCoord cell = CellUnder(combatHero.Owner());
    Game::PlayerSpawner().RemoveCombatHero(combatHero);
    Stage().GridCell.SetCellTrue(cell);
}

CombatMachine& StagePlayerSpawnController::SpawnCombatMachine(int machineId, float x, float y) {
    const engine::Vec3 world = ScreenToWorld(x, y);
    return Game::PlayerSpawner().SpawnCombatMachine(machineId, world.x, world.y, world.z, false);
}

// Follows the hero's path, with the payment as a second test after the cell. An invalid cell
// therefore never costs coins.
void StagePlayerSpawnController::SpawnCombatMachineToDrag(int machineId, float x, float y,
                                                          std::function<void()> resetAction) {
    CombatMachine& unit = SpawnCombatMachine(machineId, x, y);
    DragableUnit* dragable = unit.DragableUnit.Get();
    if (!dragable)
        throw std::logic_error("StagePlayerSpawnController: the machine unit has no DragableUnit");
    engine::Handle<CombatMachine> handle(unit);
    Game::SetWandControlToDrag(
        *dragable, [world = _world, handle, machineId, resetAction = std::move(resetAction)] {
            CombatMachine* machine = handle.Get();
            if (!machine)
                return;
            ::Stage& stage = world().Stage();
            const engine::CellCoord cell = CellUnder(machine->Owner());
            if (!stage.GridCell.IsPlaceableCell(cell)) {
                Refuse(resetAction);
                Game::PlayerSpawner().RemoveCombatMachine(*machine);
                Game::SendEvent(GameEvents::showTips, 20);
                return;
            }
            // Paid before it is set into the cell: a machine the coins cannot pay for is not placed (tip 24).
            if (!StageController(world).BuyMachine(machineId)) {
                Refuse(resetAction);
                Game::PlayerSpawner().RemoveCombatMachine(*machine);
                return;
            }
            machine->DragableUnit->SetIntoCell(cell);
            Game::AudioManager().PlaySet();
            Game::SendEvent(GameEvents::showTips, 21);
            // Looked up after the placement: once a machine offered as free has been set, the
            // prices are reset, which ends the offer.
            const StageMachine* offer = stage.StageMachineManager.GetStageMachine(machineId);
            if (offer && offer->IsFree)
                stage.StageMachineManager.ResetStageMachinePrice();
        });
}
