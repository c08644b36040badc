/*
 * Runs a whole battle in the game scene without a display and reports how much faster than real
 * time it goes. Each iteration builds an engine and services, loads the scene, lets it settle, and
 * then swaps in BenchRun as the battle's run before starting the first stage. From there the field
 * calls BenchRun whenever monsters or bullets come and go. Only the battle frames are clocked for
 * the figure.
 */
#include "BenchUser.h"

#include "app/DataRoot.h"
#include "app/GameScene.h"
#include "app/GameServices.h"
#include "battle/field/IFieldRun.h"
#include "battle/monster/CombatMonster.h"
#include "battle/monsterbullet/MonsterBullet.h"
#include "battle/wall/GreatWall.h"
#include "battle/wave/StageHandler.h"
#include "core/data/Config.h"
#include "core/game/Game.h"
#include "core/pools/MonsterPool.h"
#include "engine/app/App.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/SceneManager.h"
#include "engine/log/Log.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The run's side of a battle, as small as the field needs: monsters back to their pool when they leave,
// monster bullets destroyed when they end, everything else kept.
class BenchRun final : public IFieldRun {
public:
    // Goes up with each monster added and does not go down on removal, so it is the total that
    // entered, not the number alive.
    int monsters = 0;
    engine::Event<CombatMonster&> onRemove;
    // Holds the bullet subscriptions for as long as the run lives.
    std::vector<engine::Subscription> watches;

    void AddMonsterList(CombatMonster&) override { ++monsters; }
    void RemoveMonsterList(CombatMonster& m) override {
        // Listeners are told before the release, while the monster has not yet gone back to the
        // pool.
        onRemove.Raise(m);
        Game::MonsterGoPool().Release(m.Owner());
    }
    void SendBossDie() override {}
    engine::Event<CombatMonster&>& OnMonsterRemoveList() override { return onRemove; }
    void AddMonsterBullet(MonsterBullet& b) override {
        watches.push_back(
            b.OnDestroyMe.Subscribe(b.Life(), [](MonsterBullet& bullet) { bullet.Owner().Destroy(); }));
    }
    void AddCoin(Coin&) override {}
    void AddItem(Item&) override {}
    void AddTomb(Tomb&) override {}
    void AddDeathWords(DeathWords&) override {}
    void IncreaseExp(int) override {}
    void AddExpByMonsterDie(CombatHero&, int) override {}
    void AddEq(CombatHero&, int) override {}
    std::string HeroName(CombatHero&) const override { return {}; }
    StageCounter Counter() const override { return {0, Game::Config().StartStageId, 0, false}; }
};

// The shipped game scene headless, its first stage's waves marching on an undefended wall for a minute of
// game time; the figure is game time over wall time (the goal: 200 times real time or more).
void BM_WholeWave(benchmark::State& state) {
    const fs::path dataDir = fs::temp_directory_path() / ("hanwall_bench_wave_" + std::to_string(getpid()));
    fs::create_directories(dataDir);
    // Quieter logging keeps message output from weighing on the frame times; the level is set to
    // Info after the loop.
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        // The engine is declared before the services that refer to it, so it is destroyed after
        // them.
        engine::Engine engine;
        engine.AddSystem<engine::App>(engine::FramePhase::Present, dataDir);
        GameServices services(engine, GameServicesSettings{dataDir, 1, nullptr});
        bench::BindBenchUser(services);
        engine.GetScenes().Register("Game", [&services](engine::Scene& scene) {
            GameSceneOptions options;
            options.dataRoot = GameDataRoot();
            options.services = &services;
            BuildGameScene(scene, options);
        });
        engine.GetScenes().LoadScene("Game");
        // 120 frames, two seconds at 60 a second, pass before the battle is set up and are not
        // clocked.
        for (int frame = 0; frame < 120; ++frame)
            engine.Tick();
        auto run = std::make_unique<BenchRun>();
        // The reference is taken before ownership moves to the stage handler. Moving a unique_ptr
        // leaves the object where it is, so bench stays valid while the handler keeps the run.
        BenchRun& bench = *run;
        Game::StageHandler().SetRun(std::move(run));
        Game::GreatWall().Init();
        Game::SetGameMode(GameModes::Playing);
        Game::StageHandler().GenerateStageData();
        Game::StageHandler().StartBattle();
        // 60 seconds of 60 frames each, 3,600 frames.
        constexpr int kFrames = 60 * 60;
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame)
            engine.Tick();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += kFrames / 60.0;
        // Read before TearDown, because the run belongs to the stage handler by now.
        state.counters["monsters"] = bench.monsters;
        engine.TearDown();
    }
    fs::remove_all(dataDir);
    engine::Log::SetMinLevel(engine::LogLevel::Info);
    // A minute of game time clocked at 0.3 seconds of wall time would give 200.
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
}
// The library's own time for this single iteration also includes building and tearing down the
// scene, which x_real_time leaves out.
BENCHMARK(BM_WholeWave)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
