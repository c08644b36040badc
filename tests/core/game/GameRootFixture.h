/*
 * Builds a Game on a root object and sets its mode handler, timer, resource, audio and design data
 * by hand before each test body runs. The Game stays disabled and isn't yet the static instance,
 * so a test calls RecordInstance before it uses Listen or the static accessors. The journal is
 * handed to the recording wiring and also filled by the event handlers, which gives one list for
 * both.
 */
#pragma once

#include "core/assets/AudioManager.h"
#include "core/assets/Resource.h"
#include "core/data/DesignData.h"
#include "core/game/Game.h"
#include "core/gamemode/GameModeHandler.h"
#include "core/messaging/ObjectBag.h"
#include "core/timers/Timer.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/util/ScriptedRandom.h"

#include "support/RecordingWiring.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gamecore_test {

using Journal = std::shared_ptr<std::vector<std::string>>;

// A game root on its own object with the core's own scene components; the later subsystems are recorded.
class GameRootFixture : public ::testing::Test {
protected:
    // Declared first because root's initialiser needs it; members are also destroyed in reverse
    // order, so it outlives the rest.
    engine::Engine engine;
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    RecordingWiring* wiring = nullptr;
    engine::GameObject& root = engine.ActiveScene().Create("Game");
    Game* game = nullptr;
    GameModeHandler* modes = nullptr;
    ::Timer* timer = nullptr;
    engine::ScriptedRandom* timerRandom = nullptr;

    void SetUp() override {
        auto recording = std::make_unique<RecordingWiring>(journal);
        // The raw pointer is taken before the move, which leaves recording empty. The same order
        // is needed for timerRandom below.
        wiring = recording.get();
        game = &root.AddComponent<Game>(std::move(recording));
        modes = &root.AddComponent<GameModeHandler>();
        auto scripted = std::make_unique<engine::ScriptedRandom>();
        timerRandom = scripted.get();
        timer = &root.AddComponent<::Timer>(std::move(scripted));
        auto& resource = root.AddComponent<::Resource>(std::make_unique<engine::ScriptedRandom>());
        auto& audio = root.AddComponent<::AudioManager>(std::make_unique<engine::ScriptedRandom>());
        game->gameModeHandler = modes;
        game->timer = timer;
        game->resource = &resource;
        game->audioManager = &audio;
        auto design = std::make_unique<DesignData>();
        design->dataTable.Monster = "[]";
        game->SetDesignData(std::move(design));
        // Start-up runs only where a test asks for it (RunStartUp, or enabling the root before a frame).
        game->SetEnabled(false);
    }

    // Journals "event:payload" for every send of the names.
    void Listen(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) {
            std::string text(name);
            // The handler captures copies of the journal pointer and the name, so it can outlive
            // this loop.
            Game::RegEvent(name, [j = journal, text](const AOT::Utls::ObjectBag& bag) {
                j->push_back(text + ":" + bag.Data());
            });
        }
    }
};

} // namespace gamecore_test
