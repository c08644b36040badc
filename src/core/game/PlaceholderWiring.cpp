/*
 * Answers the root's wiring calls with the least that lets start-up run through: subsystem steps
 * do nothing, the save is reported by a posted call, and the drag hand-over throws.
 */
#include "core/game/PlaceholderWiring.h"

#include "core/game/Game.h"
#include "engine/base/Dispatcher.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/routine/Task.h"

#include <stdexcept>

void PlaceholderWiring::FillMerchantGoodsPool(Game&) {}

void PlaceholderWiring::InitField(Game&) {}

void PlaceholderWiring::InitPages(Game&) {}

void PlaceholderWiring::MakeWorld(Game&) {}

void PlaceholderWiring::RegControllers(AOT::Core::ControllerServiceContainer&) {}

// Posts the callback instead of calling it here, so StartSaves returns to the root first; the call
// is posted with the root's lifetime.
void PlaceholderWiring::StartSaves(Game& game, std::function<void()> onGameSaveLoaded) {
    game.GetEngine().GetDispatcher().Post(std::move(onGameSaveLoaded), game.Life());
}

void PlaceholderWiring::InitVideoAd(Game&) {}

void PlaceholderWiring::SetWandControlToDrag(DragableUnit&, std::function<void()>) {
    throw std::logic_error("Game.SetWandControlToDrag: the touch wand is not built yet");
}

engine::Task<void> PlaceholderWiring::Logout() {
    engine::Promise<void> done;
    done.SetValue();
    return done.GetTask();
}
