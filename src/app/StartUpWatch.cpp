#include "app/StartUpWatch.h"

#include "core/game/Game.h"
#include "engine/app/App.h"
#include "engine/base/Engine.h"

void StartUpWatch::Fail(std::string why) {
    if (!_failure)
        _failure = std::move(why);
}

void StartUpWatch::Run(engine::Engine& engine) {
    if (!_failure) {
        const Game* game = Game::TryInstance();
        // Start-up runs whole inside the root's Start: a step named and not done means it stopped there.
        if (game && !game->StartUpStep().empty() && !game->StartUpDone())
            _failure = game->StartUpError();
    }
    if (_failure)
        engine::App::Of(engine).Quit();
}
