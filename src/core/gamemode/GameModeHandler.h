#pragma once

#include "core/gamemode/GameModes.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <vector>

class IGameModeComponent;

// The game-mode loop: once per frame it walks the battle components registered when the walk begins and
// calls on each the operation of the current mode. A destroyed component is dropped when its turn comes; one
// registered during the walk is first called next frame, one removed during it is still called this frame.
// One component's exception is logged and the walk goes on. The walk copies nothing: the list is not erased
// from while it runs, the entries it drops go when it ends.
class GameModeHandler final : public engine::Component {
public:
    using GameModes = ::GameModes;

    // The scene sets Finish, so nothing of the battle runs on the main menu.
    GameModes GameMode = GameModes::Playing;

    // Appends; a component registered twice is called twice per frame.
    void Reg(IGameModeComponent& component);
    // Removes the first registration of the component; false when it was not registered.
    bool Remove(const IGameModeComponent& component);
    // Registrations in order, destroyed ones included until the walk that reaches them ends.
    const std::vector<engine::Handle<IGameModeComponent>>& Components() const { return _components; }

    int UpdateOrder() const override;
    std::string TypeName() const override { return "GameModeHandler"; }

protected:
    void Update() override;

private:
    bool Dropping(std::size_t index) const;
    // Erases the entries the walk dropped, keeping the others' order.
    void EraseDropped();

    std::vector<engine::Handle<IGameModeComponent>> _components;
    std::vector<std::size_t> _dropped; // indices in _components to erase when the walk ends (reused)
    int _walkDepth = 0;
};
