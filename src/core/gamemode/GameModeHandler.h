#pragma once

#include "core/gamemode/GameModes.h"
#include "core/gamemode/IGameModeBatch.h"
#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <memory>
#include <vector>

class IGameModeComponent;

// The game-mode loop: once per frame it walks the battle components registered when the walk begins and
// calls on each the operation of the current mode. A destroyed component is dropped when its turn comes; one
// registered during the walk is first called next frame, one removed during it is still called this frame.
// One component's exception is logged and the walk goes on. The walk copies nothing: the list is not erased
// from while it runs, the entries it drops go when it ends. A Playing walk first runs the batches (kinds of
// units stepped in one pass over their own data), in the order they were made.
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

    // The loop's batch of type T (an IGameModeBatch made from no arguments), made on first use and kept for
    // the loop's life.
    template <class T> T& Batch() {
        for (const BatchSlot& slot : _batches)
            if (slot.key == &BatchKey<T>)
                return static_cast<T&>(*slot.batch);
        auto batch = std::make_unique<T>();
        T& made = *batch;
        _batches.push_back(BatchSlot{&BatchKey<T>, std::move(batch)});
        return made;
    }

    int UpdateOrder() const override;
    std::string TypeName() const override { return "GameModeHandler"; }

protected:
    void Update() override;

private:
    struct BatchSlot {
        const void* key;
        std::unique_ptr<IGameModeBatch> batch;
    };
    template <class T> static inline const char BatchKey = 0;

    void RunBatches();
    bool Dropping(std::size_t index) const;
    // Erases the entries the walk dropped, keeping the others' order.
    void EraseDropped();

    std::vector<engine::Handle<IGameModeComponent>> _components;
    std::vector<std::size_t> _dropped; // indices in _components to erase when the walk ends (reused)
    std::vector<BatchSlot> _batches;
    int _walkDepth = 0;
};
