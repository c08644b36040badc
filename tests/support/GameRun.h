#pragma once

// One run of the program on a data folder, headless: a new engine with App, the process-wide services on a
// manual clock, the "Game" scene with its real wiring, and a UiDriver playing the player.

#include "app/GameScene.h"
#include "app/GameServices.h"
#include "app/GameWiring.h"
#include "core/game/Game.h"
#include "engine/app/App.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/driver/UiDriver.h"
#include "engine/util/Clock.h"
#include "support/Dates.h"
#include "support/SourceDir.h"
#include "support/TestUser.h"
#include "ui/UIManager.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace engine::testing_support {

class GameRun {
public:
    // Wraps the real wiring (a test may journal or replace calls); identity by default.
    using WrapWiring = std::function<std::unique_ptr<IGameWiring>(std::unique_ptr<IGameWiring>)>;

    GameRun(const std::filesystem::path& dataDir, std::uint64_t seed, WrapWiring wrap = {})
        : _wrap(std::move(wrap)) {
        engine.AddSystem<engine::App>(engine::FramePhase::Present, dataDir);
        auto manual = std::make_unique<engine::ManualClock>(At(2026, 3, 4, 12), 8 * 3600);
        clock = manual.get();
        services = std::make_unique<GameServices>(
            engine, GameServicesSettings{dataDir, seed, std::move(manual), false});
        BindTestUser(*services);
        driver = std::make_unique<engine::UiDriver>(engine);
        engine.GetScenes().Register("Login", [](engine::Scene&) {});
        engine.GetScenes().Register("Game", [this](engine::Scene& scene) {
            GameSceneOptions options;
            options.dataRoot = dataRoot;
            options.services = services.get();
            options.menuActions = menuActions;
            if (_wrap)
                options.makeWiring = [this] { return _wrap(std::make_unique<GameWiring>(*services)); };
            BuildGameScene(scene, options);
        });
    }

    // Loads the game scene (applied at the end of the next frame).
    void Start() {
        engine.GetScenes().LoadScene("Game");
        engine.Tick();
    }
    // Loads the game scene and runs until the save has loaded and both covers are down.
    void StartUntilUsable() {
        Start();
        engine.RunUntil([this] { return Usable(); }, 600);
        driver->RunFrames(1);
    }
    bool Usable() const {
        Game* game = Game::TryInstance();
        return game && game->StartUpDone() && driver->Exists("page_pullSaves") &&
               !driver->IsActive("page_pullSaves") && !driver->IsActive("page_networkRequest");
    }
    UIManager& Pages() const {
        UIManager* pages = Game::Instance().UIManager.Get();
        if (!pages)
            throw std::logic_error("GameRun: the scene has no page manager");
        return *pages;
    }

    // The design data, scene values, assets and templates the scene is built from.
    std::filesystem::path dataRoot = engine::testing_support::SourceDir() / "data";
    // The menus' calls into the run model and the platform (the scene's own when unset).
    std::optional<MenuActions> menuActions;
    engine::Engine engine;
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<GameServices> services;
    std::unique_ptr<engine::UiDriver> driver;

private:
    WrapWiring _wrap;
};

} // namespace engine::testing_support
