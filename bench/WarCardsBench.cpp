// The prepare bar's hero field on the real game scene: a roster event (a kill's experience sends one) brings
// the hero cards up to date with the roster, filled from it.
#include "StartedGame.h"

#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/base/Engine.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/stage/Stage.h"
#include "ui/UIManager.h"

#include <benchmark/benchmark.h>

#include <exception>
#include <memory>

namespace {

constexpr std::size_t kCards = 36;

// One rebuild of 36 cards: the roster event sent between frames (the field brought up to date at once),
// then the frame's end, where anything destroyed is freed (the frame's other work is not counted).
void BM_HeroFieldRebuild36Cards(benchmark::State& state) {
    std::unique_ptr<bench::StartedGame> game;
    try {
        game = std::make_unique<bench::StartedGame>();
        UIManager& pages = *Game::Instance().UIManager.Get();
        Game::GetController<MainController>().StartWar(1, [&pages] { pages.ToPageWar(); });
        game->RunUntilCoversDown();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    engine::Engine& engine = game->Engine();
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
        engine.Tick(); // anything destroyed freed, with the rest of the frame
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(roster.StageHeroList().size());
}
BENCHMARK(BM_HeroFieldRebuild36Cards)->Unit(benchmark::kMicrosecond);

} // namespace
