#include "AllocationCounter.h"

#include "app/HeavyWave.h"
#include "battle/layers/GameLayers.h"
#include "engine/base/Component.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/Physics2D.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr double kFrameSeconds = 1.0 / 60.0;

// The field's area (the map area of scene.json) and the battle's speeds, in world units per second.
constexpr float kCentreY = -101.4f, kHalfWidth = 2.6f, kHalfHeight = 5.8f;
constexpr float kMonsterSpeed = 0.5f, kBulletSpeed = 6.0f;

// Moves its object in a straight line, bouncing off the field's edges.
class Drift final : public engine::Component {
public:
    explicit Drift(Vec2 velocity) : _velocity(velocity) {}

protected:
    void Update() override {
        engine::Transform& t = Owner().GetTransform();
        Vec3 p = t.LocalPosition();
        const float dt = static_cast<float>(kFrameSeconds);
        p.x += _velocity.x * dt;
        p.y += _velocity.y * dt;
        if (std::fabs(p.x) > kHalfWidth)
            _velocity.x = -_velocity.x;
        if (std::fabs(p.y - kCentreY) > kHalfHeight)
            _velocity.y = -_velocity.y;
        t.SetLocalPosition(p);
    }

private:
    Vec2 _velocity;
};

// Hears every contact change of its object's shapes (and its children's).
class ContactCounter final : public engine::Component {
public:
    static inline std::uint64_t changes = 0;

protected:
    void OnTriggerEnter(engine::Collider&) override { ++changes; }
    void OnTriggerExit(engine::Collider&) override { ++changes; }
};

// The engine's part of a heavy wave: 300 monsters (body and radar), 36 heroes (body and range circle),
// 20 machines (body and radar), 800 bullets, the wall and the map area, under the game's layer table.
class HeavyWave {
public:
    HeavyWave() {
        engine::Physics2D::Of(_engine).SetLayerMatrix(GameLayers::Matrix());
        engine::Scene& scene = _engine.ActiveScene();
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> x(-kHalfWidth, kHalfWidth);
        std::uniform_real_distribution<float> y(kCentreY - kHalfHeight, kCentreY + kHalfHeight);
        std::uniform_real_distribution<float> angle(0, 6.2831853f);
        auto unit = [&](const char* name, int layer, Vec3 at) -> engine::GameObject& {
            engine::GameObject& o = scene.Create(name);
            o.SetLayer(layer);
            o.GetTransform().SetLocalPosition(at);
            o.AddComponent<ContactCounter>();
            return o;
        };
        auto child = [&](engine::GameObject& parent, int layer, float radius) {
            engine::GameObject& c = scene.Create("Radar", &parent);
            c.SetLayer(layer);
            c.AddComponent<engine::CircleCollider>(radius);
        };
        auto heading = [&](float speed) {
            float a = angle(rng);
            return Vec2{speed * std::cos(a), speed * std::sin(a)};
        };

        engine::GameObject& map = unit("Map", GameLayers::MapArea, {0, kCentreY, 0});
        map.AddComponent<engine::BoxCollider>(Vec2{2 * kHalfWidth, 2 * kHalfHeight});
        engine::GameObject& wall = unit("GreatWall", GameLayers::Wall, {0, -106.2f, 0});
        wall.AddComponent<engine::BoxCollider>(Vec2{6.0f, 0.4f});
        for (int i = 0; i < 300; ++i) {
            engine::GameObject& m = unit("Monster", GameLayers::MonsterBody, {x(rng), y(rng), 0});
            m.AddComponent<engine::CircleCollider>(0.2f);
            m.AddComponent<Drift>(heading(kMonsterSpeed));
            child(m, GameLayers::MonsterRadar, 0.6f);
        }
        for (int i = 0; i < 36; ++i) {
            engine::GameObject& h =
                unit("Hero", GameLayers::HeroBody, {-2.1f + 0.35f * (i % 12), -105.0f + 0.35f * (i / 12), 0});
            h.AddComponent<engine::CircleCollider>(0.15f);
            child(h, GameLayers::HeroRadar, 2.0f);
        }
        for (int i = 0; i < 20; ++i) {
            engine::GameObject& m = unit("Machine", GameLayers::MachineBody,
                                         {-2.1f + 0.35f * (i % 12), -103.6f + 0.35f * (i / 12), 0});
            m.AddComponent<engine::BoxCollider>(Vec2{0.3f, 0.3f});
            child(m, GameLayers::MachineRadar, 2.0f);
        }
        for (int i = 0; i < 800; ++i) {
            engine::GameObject& b = unit("Bullet", GameLayers::HeroBullet, {x(rng), y(rng), 0});
            b.AddComponent<engine::CircleCollider>(0.05f);
            b.AddComponent<Drift>(heading(kBulletSpeed));
        }
        for (int i = 0; i < 300; ++i) // Start hooks, the first contacts, the buffers' growth
            _engine.Tick();
    }

    engine::Engine& Engine() { return _engine; }

private:
    engine::Engine _engine;
};

// One whole engine frame of the heavy wave: triggers, callbacks, the update walk and the flush.
void BM_EngineHeavyWave(benchmark::State& state) {
    HeavyWave wave;
    ContactCounter::changes = 0;
    std::uint64_t frames = 0;
    const double steadyAllocations = bench::AllocationsOver(100, [&] { wave.Engine().Tick(); });
    ContactCounter::changes = 0;
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        wave.Engine().Tick();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double allocations = static_cast<double>(bench::AllocationCount() - allocationsBefore);
    state.counters["frame_share_pct"] = 100.0 * seconds / static_cast<double>(frames) / kFrameSeconds;
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(frames);
    state.counters["allocs_in_100_frames"] = steadyAllocations;
    state.counters["contact_changes_per_frame"] =
        static_cast<double>(ContactCounter::changes) / static_cast<double>(frames);
}
BENCHMARK(BM_EngineHeavyWave)->Unit(benchmark::kMicrosecond);

// Marks the start and the end of the trigger pass: the first runs last among the input systems, the second
// right after the physics system.
class TriggerPassClock final : public engine::IFrameSystem {
public:
    explicit TriggerPassClock(std::chrono::steady_clock::time_point* start, double* total = nullptr)
        : _start(start), _total(total) {}
    void Run(engine::Engine&) override {
        const auto now = std::chrono::steady_clock::now();
        if (_total)
            *_total += std::chrono::duration<double>(now - *_start).count();
        else
            *_start = now;
    }

private:
    std::chrono::steady_clock::time_point* _start;
    double* _total;
};

// One whole headless frame of the game's heavy wave (HeavyWave): 36 heroes, 20 machines, 300 monsters and
// about 800 bullets on the real game scene, triggers, game-mode loop, Timer and flush.
void BM_HeavyWave(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dataDir = fs::temp_directory_path() / ("hanwall_bench_heavy_" + std::to_string(getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    {
        HeavyWaveGame game(dataDir, 7);
        engine::Engine& engine = game.Engine();
        // The monsters reach the wall, every clock and pool is warm, and the units under fire have made all
        // the figures they show at once (those copies go on until about a minute in): the timed frames are
        // steady, with as many objects at their end as at their start.
        engine.RunFrames(80 * 60);
        std::chrono::steady_clock::time_point passStart;
        double passSeconds = 0;
        engine::Physics2D::Of(engine);
        engine.AddSystem<TriggerPassClock>(engine::FramePhase::Input, &passStart);
        engine.AddSystem<TriggerPassClock>(engine::FramePhase::Triggers, &passStart, &passSeconds);
        int fewestBullets = 1 << 30, mostBullets = 0, fewestMonsters = 1 << 30;
        // The scene's live objects, counted every kObjectSample frames outside the timed frames: a count that
        // grows over the run means something is left behind per hit or per shot.
        constexpr std::uint64_t kObjectSample = 256;
        const engine::Scene& scene = engine.ActiveScene();
        const int objectsBefore = scene.ObjectCount();
        int mostObjects = objectsBefore;
        std::chrono::steady_clock::duration untimed{};
        std::uint64_t frames = 0;
        const std::uint64_t allocationsBefore = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            engine.Tick();
            ++frames;
            const HeavyWaveCounts now = ::HeavyWave::Counts();
            fewestBullets = std::min(fewestBullets, now.heroBullets + now.monsterBullets);
            mostBullets = std::max(mostBullets, now.heroBullets + now.monsterBullets);
            fewestMonsters = std::min(fewestMonsters, now.monsters);
            if (frames % kObjectSample == 0) {
                const auto sampleStart = std::chrono::steady_clock::now();
                mostObjects = std::max(mostObjects, scene.ObjectCount());
                untimed += std::chrono::steady_clock::now() - sampleStart;
            }
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start - untimed).count();
        const double n = static_cast<double>(frames);
        const HeavyWaveCounts counts = ::HeavyWave::Counts();
        state.counters["frame_share_pct"] = 100.0 * seconds / n / kFrameSeconds;
        state.counters["trigger_pass_share_pct"] = 100.0 * passSeconds / n / kFrameSeconds;
        state.counters["allocs_per_frame"] =
            static_cast<double>(bench::AllocationCount() - allocationsBefore) / n;
        state.counters["objects_start"] = objectsBefore;
        state.counters["objects_max"] = mostObjects;
        state.counters["objects_end"] = scene.ObjectCount();
        state.counters["heroes"] = counts.heroes;
        state.counters["machines"] = counts.machines + counts.mapMachines;
        state.counters["monsters_min"] = fewestMonsters;
        state.counters["bullets_min"] = fewestBullets;
        state.counters["bullets_max"] = mostBullets;
        state.counters["hero_bullets"] = counts.heroBullets;
        state.counters["monster_bullets"] = counts.monsterBullets;
    }
    fs::remove_all(dataDir);
    engine::Log::SetMinLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_HeavyWave)->Unit(benchmark::kMicrosecond);

} // namespace
