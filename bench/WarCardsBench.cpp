// The prepare bar's hero field on the real game scene: every roster event (a kill's experience sends one)
// destroys the hero cards and builds them again from the card template, filled from the roster.
#include "BenchUser.h"

#include "app/DataRoot.h"
#include "app/GameScene.h"
#include "app/GameServices.h"
#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/app/App.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/base/SceneManager.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/stage/Stage.h"
#include "ui/UIManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCards = 36;

bool CoversDown(engine::Scene& scene) {
    engine::GameObject* pull = scene.Find("Canvas/page_pullSaves");
    engine::GameObject* wait = scene.Find("Canvas/page_networkRequest");
    return pull && wait && !pull->ActiveSelf() && !wait->ActiveSelf();
}

// One rebuild of 36 cards: the roster event (the old cards destroyed, 36 copies made and filled), then the
// frame's end, where the old cards are freed (the frame's other work is not counted).
void BM_HeroFieldRebuild36Cards(benchmark::State& state) {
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
        engine.RunUntil([&] { return Game::TryInstance() && CoversDown(engine.ActiveScene()); }, 600);
        UIManager& pages = *Game::Instance().UIManager.Get();
        Game::GetController<MainController>().StartWar(1, [&pages] { pages.ToPageWar(); });
        engine.RunUntil([&] { return CoversDown(engine.ActiveScene()); }, 600);
        StageHeroManager& roster = Game::World().Stage().StageHeroManager;
        for (const HeroData& hero : Game::ConfigSO().HeroDataSO.datas) {
            if (roster.StageHeroList().size() >= kCards)
                break;
            roster.AddStageHeroList(hero.HeroId);
        }
        if (roster.StageHeroList().size() < kCards) {
            state.SkipWithError("the hero table has fewer than 36 heroes");
            return;
        }
        engine.Tick();
        for (auto _ : state) {
            Game::SendEvent(GameEvents::Stage_StageHeroManager_Update);
            state.PauseTiming();
            engine.Tick(); // the old cards freed, with the rest of the frame
            state.ResumeTiming();
        }
        state.counters["cards"] = static_cast<double>(roster.StageHeroList().size());
    }
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
}
BENCHMARK(BM_HeroFieldRebuild36Cards)->Unit(benchmark::kMicrosecond);

} // namespace
