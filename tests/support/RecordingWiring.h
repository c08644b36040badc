/*
 * Lets a test run the game root without the real later subsystems. Setup calls append their own
 * name to a journal the test shares, so their order can be compared as a list of strings.
 * StartSaves also keeps the load listener, while the pick-up getters, GetUser and Logout give
 * fixed answers and leave no entry.
 */
#pragma once

#include "core/game/Game.h"
#include "core/game/IGameWiring.h"
#include "engine/routine/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gamecore_test {

// Records the root's calls into the later subsystems, in order, into a shared journal.
class RecordingWiring final : public IGameWiring {
public:
    using Journal = std::shared_ptr<std::vector<std::string>>;
    // The journal must not be null, as Note writes through it unchecked.
    explicit RecordingWiring(Journal journal) : _journal(std::move(journal)) {}

    // What StartSaves does besides recording (default: keeps the listener for the test to call).
    std::function<void(std::function<void()>)> onStartSaves;
    // Holds an empty function until StartSaves runs, and calling it before then throws
    // std::bad_function_call.
    std::shared_ptr<std::function<void()>> saveLoaded = std::make_shared<std::function<void()>>();

    void FillMerchantGoodsPool(Game&) override { Note("FillMerchantGoodsPool"); }
    void InitField(Game&) override { Note("InitField"); }
    void InitPages(Game&) override { Note("InitPages"); }
    void MakeWorld(Game&) override { Note("MakeWorld"); }
    void RegControllers(AOT::Core::ControllerServiceContainer&) override { Note("RegControllers"); }
    void StartSaves(Game&, std::function<void()> onGameSaveLoaded) override {
        Note("StartSaves");
        *saveLoaded = onGameSaveLoaded;
        // The listener was copied into saveLoaded first, so moving it here leaves that copy
        // usable. A hook that calls its argument at once plays a load that ends inside StartSaves.
        if (onStartSaves)
            onStartSaves(std::move(onGameSaveLoaded));
    }
    void InitVideoAd(Game&) override { Note("InitVideoAd"); }
    // The callback is dropped, so it never runs.
    void SetWandControlToDrag(DragableUnit&, std::function<void()>) override { Note("SetWandControlToDrag"); }
    Coin* GetWandControlToPickUpCoin() override { return nullptr; }
    Item* GetWandControlToPickUpItem() override { return nullptr; }
    Tomb* GetWandControlToPickUpTomb() override { return nullptr; }
    std::pair<std::string, std::string> GetUser() override { return {"user-1", "nick"}; }
    // The promise is fulfilled before its task is handed out, so the caller gets a finished
    // logout.
    engine::Task<void> Logout() override {
        engine::Promise<void> done;
        done.SetValue();
        return done.GetTask();
    }

private:
    void Note(std::string what) { _journal->push_back(std::move(what)); }
    Journal _journal;
};

} // namespace gamecore_test
