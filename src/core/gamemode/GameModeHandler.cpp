#include "core/gamemode/GameModeHandler.h"

#include "core/game/FrameOrder.h"
#include "core/gamemode/IGameModeComponent.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <exception>

namespace {

// How many entries ahead the walk asks for a component, and lets it ask for what its update reads.
constexpr std::size_t kPrefetchAhead = 8;
constexpr std::size_t kPrefetchObjectAhead = 4;
constexpr std::size_t kPrefetchPartsAhead = 2;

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

bool GameModeHandler::Dropping(std::size_t index) const {
    return std::find(_dropped.begin(), _dropped.end(), index) != _dropped.end();
}

bool GameModeHandler::Remove(const IGameModeComponent& component) {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        const engine::Handle<IGameModeComponent>& entry = _components[i];
        // A dead entry may sit at a reused address: the owner's id tells them apart.
        if (entry.Key() != &component || entry.Id() != component.Owner().Id())
            continue;
        if (_walkDepth == 0) {
            _components.erase(_components.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        if (!Dropping(i)) {
            _dropped.push_back(i);
            return true;
        }
    }
    return false;
}

int GameModeHandler::UpdateOrder() const {
    return FrameOrder::GameModeHandler;
}

void GameModeHandler::EraseDropped() {
    if (_dropped.empty())
        return;
    std::sort(_dropped.begin(), _dropped.end());
    std::size_t next = 0, kept = 0;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (next < _dropped.size() && _dropped[next] == i) {
            while (next < _dropped.size() && _dropped[next] == i)
                ++next;
            continue;
        }
        if (kept != i)
            _components[kept] = std::move(_components[i]);
        ++kept;
    }
    _components.resize(kept);
    _dropped.clear();
}

void GameModeHandler::RunBatches() {
    // By index: a batch made by another's step (or a component's) is run from the next walk on.
    const std::size_t count = _batches.size();
    const float deltaTime = GetEngine().GetTime().DeltaTime();
    for (std::size_t i = 0; i < count; ++i) {
        IGameModeBatch& batch = *_batches[i].batch;
        try {
            batch.PlayingStep(deltaTime);
        } catch (...) {
            engine::Log::Exception(std::string("PlayingStep of the ") + batch.BatchName() + " batch",
                                   std::current_exception());
        }
    }
}

void GameModeHandler::Update() {
    const GameModes mode = GameMode;
    const char* operation = OperationName(mode);
    if (!operation)
        return;
    // Indices hold through the walk: registrations append, removals wait for its end.
    const std::size_t count = _components.size();
    ++_walkDepth;
    if (mode == GameModes::Playing)
        RunBatches();
    for (std::size_t i = 0; i < count; ++i) {
        // The components, their objects and the parts their updates use lie apart in memory (a bullet steps
        // its mover, which steps the object's position): ask for a component a few turns ahead (an address
        // only, never read here; a freed one is harmless to ask for), and, once it has come, let it ask for
        // what its update reads.
        if (i + kPrefetchAhead < count)
            __builtin_prefetch(_components[i + kPrefetchAhead].Key());
        if (i + kPrefetchObjectAhead < count)
            if (const IGameModeComponent* next = _components[i + kPrefetchObjectAhead].Get())
                next->PrefetchUpdate();
        if (i + kPrefetchPartsAhead < count)
            if (const IGameModeComponent* next = _components[i + kPrefetchPartsAhead].Get())
                next->PrefetchUpdateParts();
        IGameModeComponent* component = _components[i].Get();
        if (!component) {
            _dropped.push_back(i); // a nested walk may add it again: erased once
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
            IGameModeComponent* alive = _components[i].Get();
            std::string who = alive ? alive->TypeName() + " on '" + alive->Owner().Name() + "'"
                                    : "a component destroyed during its update";
            engine::Log::Exception(std::string(operation) + " of " + who, std::current_exception());
        }
    }
    if (--_walkDepth == 0)
        EraseDropped();
}
