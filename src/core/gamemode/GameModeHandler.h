#pragma once

#include "core/gamemode/GameModes.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <vector>

class IGameModeComponent;

// The game-mode loop: once per frame it walks a copy of the registered battle components and calls on each
// the operation of the current mode. A destroyed component is dropped (first occurrence) when its turn comes;
// one registered during the walk is first called next frame. One component's exception is logged and the walk
// goes on.
class GameModeHandler final : public engine::Component {
public:
    using GameModes = ::GameModes;

    // The scene sets Finish, so nothing of the battle runs on the main menu.
    GameModes GameMode = GameModes::Playing;

    // Appends; a component registered twice is called twice per frame.
    void Reg(IGameModeComponent& component);
    // Removes the first registration of the component; false when it was not registered.
    bool Remove(const IGameModeComponent& component);
    // Registrations in order, destroyed ones included until their turn drops them.
    const std::vector<engine::Handle<IGameModeComponent>>& Components() const { return _components; }

    int UpdateOrder() const override;
    std::string TypeName() const override { return "GameModeHandler"; }

protected:
    void Update() override;

private:
    void RemoveFirst(const engine::Handle<IGameModeComponent>& entry);

    std::vector<engine::Handle<IGameModeComponent>> _components;
    std::vector<engine::Handle<IGameModeComponent>> _snapshot; // reused by each walk
    int _walkDepth = 0;
};
