/*
 * Turns the primary pointer into actions on the field, with separate rules for preparation and
 * battle. In preparation a press goes to TapField, which may put a unit into DragableUnit; later
 * frames move that unit, and the release runs ReleaseUnit and CompleteDrag, which settle it in a
 * cell. SetDrag enters the same path from outside with a unit already chosen and a callback for
 * the end of the drag. The held unit is kept as a handle, because callbacks may remove it before
 * it is placed.
 */
#include "battle/wand/ControlWand.h"

#include "battle/grid/GridHandler.h"
#include "battle/hero/CombatHero.h"
#include "battle/machine/CombatMachine.h"
#include "battle/pickups/Pickups.h"
#include "battle/wand/DragableUnit.h"
#include "core/assets/AudioManager.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/trigger2d/Collider.h"
#include "engine/trigger2d/Physics2D.h"
#include "profile/world/World.h"
#include "run/stage/Stage.h"

#include <utility>

void ControlWand::Init() {
    Game::RegGameMode(*this);
}

// The subscription is kept in _onComplete until CompleteDrag has raised the event and clears the
// list, so a callback belongs to the drag it came with. A further call replaces the held unit but
// adds its callback to those already waiting.
void ControlWand::SetDrag(::DragableUnit& dragableUnit, std::function<void()> onComplete) {
    DragableUnit = &dragableUnit;
    _onComplete.push_back(OnCompleteAction.Subscribe(std::move(onComplete)));
}

bool ControlWand::PointerOverUi() const {
    const engine::Input& input = engine::Input::Of(GetEngine());
    // The mouse or the first finger: both are the primary pointer.
    return input.IsPointerOverUI(IsAndroControl ? input.Pointer().pointerId : engine::Input::kMousePointerId);
}

engine::Vec3 ControlWand::PointerWorld(engine::Vec2 screen) const {
    engine::Camera* camera = engine::Camera::Main(Owner().GetScene());
    if (!camera)
        throw std::logic_error("ControlWand: the scene has no main camera");
    return camera->ScreenToWorld(screen);
}

// A press over the UI does not return early: it falls through to the drag branches below. A unit
// handed over by SetDrag while the finger is on a button can therefore still follow the pointer
// and be dropped.
void ControlWand::PrepareUpdate() {
    const engine::PointerState& pointer = engine::Input::Of(GetEngine()).Pointer();
    if (pointer.downThisFrame && !PointerOverUi()) {
        TapField(pointer.position);
        // A press and a release in one frame: the unit just picked is let go of at once.
        if (pointer.upThisFrame && DragableUnit)
            ReleaseUnit();
        return;
    }
    if (!DragableUnit)
        return;
    if (pointer.upThisFrame) {
        ReleaseUnit();
        return;
    }
    if (pointer.held) {
        const engine::Vec3 world = PointerWorld(pointer.position);
        engine::Transform& transform = DragableUnit->Owner().GetTransform();
        const engine::Vec3 at = transform.Position();
        // Only x and y follow the pointer; the unit keeps its own depth.
        transform.SetPosition({world.x, world.y, at.z});
    }
}

void ControlWand::PlayingUpdate() {
    const engine::PointerState& pointer = engine::Input::Of(GetEngine()).Pointer();
    if (!pointer.downThisFrame || PointerOverUi())
        return;
    const engine::Vec3 world = PointerWorld(pointer.position);
    engine::Transform& marker = Game::SkillTarget().GetTransform();
    marker.SetPosition({world.x, world.y, marker.Position().z});
    Game::AudioManager().PlayClick();
}

// The event goes first because it needs the held unit's object id, and the handle is reset last
// because CompleteDrag starts from it.
void ControlWand::ReleaseUnit() {
    Game::SendEvent(GameEvents::ControlWand_DropObj, static_cast<int>(DragableUnit->Owner().Id()));
    CompleteDrag();
    DragableUnit.Reset();
}

void ControlWand::TapField(engine::Vec2 screen) {
    const engine::Vec3 world = PointerWorld(screen);
    const std::vector<engine::Collider*> shapes =
        engine::Physics2D::Of(GetEngine()).OverlapPointAll({world.x, world.y});
    // Handles replace the raw pointers because the events sent in the loop may lead to an object's
    // removal; its shape then reads as null and is skipped.
    std::vector<engine::Handle<engine::Collider>> found(shapes.begin(), shapes.end());
    for (const engine::Handle<engine::Collider>& handle : found) {
        engine::Collider* shape = handle.Get();
        if (!shape)
            continue;
        engine::GameObject& object = shape->Owner();
        if (object.CompareTag("Hero")) {
            if (CombatHero* hero = object.GetComponentInParent<CombatHero>())
                if (::DragableUnit* unit = hero->DragableUnit.Get()) {
                    // The loop goes on after a pick, so where several units overlap the last one
                    // in the list is held, and pickups under the same point are still collected.
                    DragableUnit = unit;
                    Game::SendEvent(GameEvents::CombatUnit_Click);
                }
        } else if (object.CompareTag("Machine")) {
            CombatMachine* machine = object.GetComponentInParent<CombatMachine>();
            if (!machine)
                continue;
            // An installed machine ends the whole tap: shapes later in the list are not looked at,
            // while those before it have already been handled.
            if (machine->IsInstalled)
                return;
            if (::DragableUnit* unit = machine->DragableUnit.Get()) {
                DragableUnit = unit;
                Game::SendEvent(GameEvents::CombatUnit_Click);
            }
        } else if (object.CompareTag("Coin")) {
            // Set before the event goes out, so a listener that reads the handle finds the pickup
            // just tapped. The item and the tomb follow the same order.
            Coin = object.GetComponentInParent<::Coin>();
            Game::SendEvent(GameEvents::Coin_PickUp);
        } else if (object.CompareTag("Item")) {
            Item = object.GetComponentInParent<::Item>();
            Game::SendEvent(GameEvents::Item_PickUp);
        } else if (object.CompareTag("Tomb")) {
            Tomb = object.GetComponentInParent<::Tomb>();
            Game::SendEvent(GameEvents::Tomb_PickUp);
        }
    }
}

void ControlWand::CompleteDrag() {
    // A copy of the handle, so the unit being dropped stays known even if a callback changes
    // DragableUnit.
    engine::Handle<::DragableUnit> held = DragableUnit;
    OnCompleteAction.Raise();
    _onComplete.clear();
    // A callback that removed the unit (a refused new unit) ends it here.
    ::DragableUnit* unit = held.Get();
    if (!unit)
        return;
    // Read before SetIntoCell, which overwrites StayCell. A move from (2,1,0) to (4,1,0) marks
    // (4,1,0) occupied, sets StayCell to it, and then frees (2,1,0) through this copy.
    const engine::CellCoord old = unit->StayCell;
    const engine::CellCoord cell = Game::GridHandler().GetCell(unit->Owner().GetTransform().Position());
    GridCell& cells = Game::World().Stage().GridCell;
    if (cells.IsPlaceableCell(cell)) {
        unit->SetIntoCell(cell);
        if (CombatHero* hero = unit->Owner().GetComponent<CombatHero>())
            hero->ShowWords();
        cells.SetCellTrue(old);
        Game::AudioManager().PlaySet();
    } else {
        // Snaps the unit back from where the pointer left it; its old cell was not freed during
        // the drag and is simply marked occupied again.
        unit->SetIntoCell(old);
    }
}
