// A tab press on the real game scene: leaving the hero tab rebuilds the whole card collection (every hero and
// tech card of the shipped data) from copies of the loaded item templates.
#include "BenchUser.h"

#include "app/DataRoot.h"
#include "app/GameScene.h"
#include "app/GameServices.h"
#include "core/game/Game.h"
#include "engine/app/App.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/util/Clock.h"
#include "ui/UIManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

bool CoversDown(engine::Scene& scene) {
    engine::GameObject* pull = scene.Find("Canvas/page_pullSaves");
    engine::GameObject* wait = scene.Find("Canvas/page_networkRequest");
    return pull && wait && !pull->ActiveSelf() && !wait->ActiveSelf();
}

void BM_TabPressRebuildsTheCollection(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "hanwall-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const fs::path dataDir = pattern;
    {
        engine::Engine engine;
        engine.AddSystem<engine::App>(engine::FramePhase::Present, dataDir);
        GameServices services(engine, GameServicesSettings{.dataDir = dataDir, .seed = 7, .clock = {}});
        bench::BindBenchUser(services);
        engine.GetScenes().Register("Game", [&services](engine::Scene& scene) {
            BuildGameScene(scene, GameSceneOptions{.dataRoot = GameDataRoot(),
                                                   .services = &services,
                                                   .random = nullptr,
                                                   .makeWiring = {}});
        });
        engine.GetScenes().LoadScene("Game");
        bool started = true;
        try {
            engine.RunUntil([&] { return Game::TryInstance() && CoversDown(engine.ActiveScene()); }, 600);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            started = false;
        }
        for (auto _ : state) {
            if (!started)
                break;
            UIManager& pages = *Game::Instance().UIManager.Get();
            pages.SwitchPageChest(); // hides the hero tab: both grids rebuilt
            engine.Tick();           // the old items freed
        }
    }
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
}
BENCHMARK(BM_TabPressRebuildsTheCollection)->Unit(benchmark::kMillisecond);

} // namespace
