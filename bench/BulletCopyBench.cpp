#include "AllocationCounter.h"
#include "StartedGame.h"

#include "app/GameTemplates.h"
#include "core/assets/EffectPlayer.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

// Runs the benchmark's iterations of one copied batch and its free, timed and counted apart.
template <class Copy, class Free>
void TimeBatches(benchmark::State& state, Copy& copyBatch, Free& freeBatch, int batch) {
    double copySeconds = 0, freeSeconds = 0;
    std::uint64_t copyAllocations = 0, freeAllocations = 0, bullets = 0;
    for (auto _ : state) {
        std::uint64_t a0 = bench::AllocationCount();
        auto t0 = std::chrono::steady_clock::now();
        copyBatch();
        auto t1 = std::chrono::steady_clock::now();
        std::uint64_t a1 = bench::AllocationCount();
        freeBatch();
        auto t2 = std::chrono::steady_clock::now();
        std::uint64_t a2 = bench::AllocationCount();
        copySeconds += std::chrono::duration<double>(t1 - t0).count();
        freeSeconds += std::chrono::duration<double>(t2 - t1).count();
        copyAllocations += a1 - a0;
        freeAllocations += a2 - a1;
        bullets += static_cast<std::uint64_t>(batch);
    }
    const double n = static_cast<double>(bullets);
    state.counters["copy_ns"] = 1e9 * copySeconds / n;
    state.counters["free_ns"] = 1e9 * freeSeconds / n;
    state.counters["copy_allocs"] = static_cast<double>(copyAllocations) / n;
    state.counters["free_allocs"] = static_cast<double>(freeAllocations) / n;
}

// One hero bullet as the recipe makes it (the shipped template copied, its effect played as a child), then
// destroyed and freed by the frame's flush, in batches of a wave's frame on the started game scene: the copy
// and the free timed apart, with their allocations per bullet.
void BM_HeroBulletCopyAndFree(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    constexpr int kBatch = 100;
    std::unique_ptr<bench::StartedGame> game = bench::StartedGame::StartOrSkip(state);
    if (!game)
        return;
    engine::Engine& engine = game->Engine();
    engine::Scene& scene = engine.ActiveScene();
    engine::GameObject* templates = scene.Find("Templates");
    if (!templates || !templates->GetComponent<GameTemplates>()) {
        state.SkipWithError("no Templates object");
        return;
    }
    const engine::GameObject& bullet =
        templates->GetComponent<GameTemplates>()->Get("battle/HeroBullet").Root();
    engine::GameObject& parent = scene.Create("BenchBullets");
    std::vector<engine::GameObject*> made;
    made.reserve(kBatch);
    auto copyBatch = [&] {
        for (int i = 0; i < kBatch; ++i) {
            engine::GameObject& copy =
                scene.Instantiate(bullet, &parent, {0.01f * static_cast<float>(i), -101.0f, 0}, 0);
            copy.GetComponent<EffectPlayer>()->PlayBulletEffect(2, 0);
            made.push_back(&copy);
        }
    };
    auto freeBatch = [&] {
        for (engine::GameObject* o : made)
            o->Destroy();
        made.clear();
        engine.FlushDestroyed();
    };
    for (int i = 0; i < 20; ++i) { // buffers and pools warm
        copyBatch();
        freeBatch();
    }
    TimeBatches(state, copyBatch, freeBatch, kBatch);
    game.reset();
    engine::Log::SetMinLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_HeroBulletCopyAndFree)->Unit(benchmark::kMicrosecond);

} // namespace
