#pragma once

#include "core/gamemode/IGameModeComponent.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}
class Coin;
class DragableUnit;
class Item;
class Tomb;

// The player's touch on the battlefield. In preparation a tap selects a hero or an uninstalled machine and
// collects pickups, and a held unit follows the finger and is dropped into a free cell or back into its old
// one; in battle a tap moves the skill target marker. A unit is let go of on every release, also a release in
// the frame of the press.
class ControlWand final : public IGameModeComponent {
public:
    // Joins the game-mode loop.
    void Init();

    void PrepareUpdate() override;
    void PlayingUpdate() override;

    // The placement flow's hand-over: hold the unit and add onComplete to OnCompleteAction.
    void SetDrag(DragableUnit& dragableUnit, std::function<void()> onComplete);

    // A scene value: the over-UI test uses the first touch's finger instead of the mouse.
    bool IsAndroControl = false;

    engine::Handle<::DragableUnit> DragableUnit; // the unit held, or none
    engine::Handle<::Coin> Coin;                 // the pickups last tapped
    engine::Handle<::Item> Item;
    engine::Handle<::Tomb> Tomb;
    engine::Event<> OnCompleteAction;

    std::string TypeName() const override { return "ControlWand"; }

private:
    void TapField(engine::Vec2 screen);
    void CompleteDrag();
    // "ControlWand_DropObj", the drag completed, the unit let go of.
    void ReleaseUnit();
    bool PointerOverUi() const;
    engine::Vec3 PointerWorld(engine::Vec2 screen) const;

    std::vector<engine::Subscription> _onComplete;
};
