/*
 * Times one engine tick over 1,000 objects, each with a component that shifts it along x by the
 * frame's delta time, and separately counts the heap allocations of 100 ticks.
 */
#include "AllocationCounter.h"

#include "engine/base/Component.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
protected:
    void Update() override {
        auto& t = Owner().GetTransform();
        engine::Vec3 p = t.LocalPosition();
        p.x += GetEngine().GetTime().DeltaTime();
        t.SetLocalPosition(p);
    }
};

// One headless frame of 1,000 objects with one updating component each.
void BM_HeadlessFrameThousandObjects(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene& scene = engine.ActiveScene();
    for (int i = 0; i < 1000; ++i)
        scene.Create("Unit").AddComponent<Spinner>();
    engine.Tick(); // Start hooks
    // Counted before the timed loop, so the counter is a total for exactly 100 ticks, however many
    // iterations the benchmark runs.
    const double allocations = bench::AllocationsOver(100, [&] { engine.Tick(); });
    for (auto _ : state)
        engine.Tick();
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["allocs_in_100_frames"] = allocations;
}
BENCHMARK(BM_HeadlessFrameThousandObjects);

} // namespace
