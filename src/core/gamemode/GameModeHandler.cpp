#include "core/gamemode/GameModeHandler.h"

#include "core/game/FrameOrder.h"
#include "core/gamemode/IGameModeComponent.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <exception>

namespace {

bool SameEntry(const engine::Handle<IGameModeComponent>& a, const engine::Handle<IGameModeComponent>& b) {
    return a.Key() == b.Key() && a.Id() == b.Id();
}

const char* OperationName(GameModes mode) {
    switch (mode) {
    case GameModes::Playing:
        return "PlayingUpdate";
    case GameModes::Finish:
        return "FinishUpdate";
    case GameModes::Prepare:
        return "PrepareUpdate";
    }
    return nullptr;
}

} // namespace

void GameModeHandler::Reg(IGameModeComponent& component) {
    _components.emplace_back(&component);
}

bool GameModeHandler::Remove(const IGameModeComponent& component) {
    auto found = std::find_if(
        _components.begin(), _components.end(),
        // A dead entry may sit at a reused address: the owner's id tells them apart.
        [&](const auto& entry) { return entry.Key() == &component && entry.Id() == component.Owner().Id(); });
    if (found == _components.end())
        return false;
    _components.erase(found);
    return true;
}

int GameModeHandler::UpdateOrder() const {
    return FrameOrder::GameModeHandler;
}

void GameModeHandler::RemoveFirst(const engine::Handle<IGameModeComponent>& entry) {
    auto found = std::find_if(_components.begin(), _components.end(),
                              [&](const auto& live) { return SameEntry(live, entry); });
    if (found != _components.end())
        _components.erase(found);
}

void GameModeHandler::Update() {
    const GameModes mode = GameMode;
    const char* operation = OperationName(mode);
    if (!operation)
        return;
    // A nested walk (never expected) gets its own copy; the outer one keeps the reused buffer.
    std::vector<engine::Handle<IGameModeComponent>> nested;
    auto& snapshot = _walkDepth == 0 ? _snapshot : nested;
    snapshot.assign(_components.begin(), _components.end());
    ++_walkDepth;
    for (const auto& entry : snapshot) {
        IGameModeComponent* component = entry.Get();
        if (!component) {
            RemoveFirst(entry);
            continue;
        }
        try {
            switch (mode) {
            case GameModes::Playing:
                component->PlayingUpdate();
                break;
            case GameModes::Finish:
                component->FinishUpdate();
                break;
            case GameModes::Prepare:
                component->PrepareUpdate();
                break;
            }
        } catch (...) {
            // The component may have been destroyed by its own failing update: name it from the entry.
            IGameModeComponent* alive = entry.Get();
            std::string who = alive ? alive->TypeName() + " on '" + alive->Owner().Name() + "'"
                                    : "a component destroyed during its update";
            engine::Log::Exception(std::string(operation) + " of " + who, std::current_exception());
        }
    }
    --_walkDepth;
    if (_walkDepth == 0)
        snapshot.clear();
}
