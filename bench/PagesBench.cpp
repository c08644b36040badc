// A tab press on the real game scene: leaving the hero tab rebuilds the whole card collection (every hero and
// tech card of the shipped data) from copies of the loaded item templates.
#include "StartedGame.h"

#include "core/game/Game.h"
#include "engine/base/Engine.h"
#include "ui/UIManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_TabPressRebuildsTheCollection(benchmark::State& state) {
    const std::unique_ptr<bench::StartedGame> game = bench::StartedGame::StartOrSkip(state);
    if (!game)
        return;
    UIManager& pages = *Game::Instance().UIManager.Get();
    for (auto _ : state) {
        pages.SwitchPageChest(); // hides the hero tab: both grids rebuilt
        game->Engine().Tick();   // the old items freed
    }
}
BENCHMARK(BM_TabPressRebuildsTheCollection)->Unit(benchmark::kMillisecond);

} // namespace
