// The battle page's share of the heavy wave's frame: the same wave (HeavyWave) with a hero kill's experience
// every 10 frames, the page shown as in a battle, its objects hidden, or the page gone (its views and
// handlers ended). Each kill sends the roster events that bring the hero cards up to date.
#include "app/HeavyWave.h"
#include "battle/field/IFieldRun.h"
#include "battle/hero/CombatHero.h"
#include "battle/wave/StageHandler.h"
#include "core/data/ConfigSO.h"
#include "core/game/Game.h"
#include "engine/base/Component.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Handle.h"
#include "engine/base/Scene.h"
#include "engine/log/Log.h"
#include "profile/world/World.h"
#include "run/roster/StageHero.h"
#include "run/stage/Stage.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerKill = 10;
constexpr int kKillExp = 1;

// Every 10th frame one hero of the field (in turn) gets a kill's experience through the field run, as a
// monster's death gives it. The hero is kept below its next grade: a grade up would open the pick window
// and pause the battle.
class HeroKills final : public engine::Component {
public:
    int kills = 0;
    std::string TypeName() const override { return "HeroKills"; }

protected:
    void Update() override {
        if (++_frames % kFramesPerKill != 0)
            return;
        Stage& stage = Game::World().Stage();
        const std::vector<CombatHero*> heroes = stage.CombatHeroManager.CombatHeroList();
        if (heroes.empty())
            return;
        CombatHero& killer = *heroes[static_cast<std::size_t>(kills) % heroes.size()];
        if (StageHero* hero = stage.StageHeroManager.GetStageHero(killer.HeroId())) {
            const int next = Game::ConfigSO().StageUpGradeDataSO.GetExp(hero->Grade);
            if (next > 0 && hero->Exp + kKillExp >= next)
                hero->Exp = 0;
        }
        IFieldRun& run = Game::StageHandler().Run();
        run.IncreaseExp(kKillExp);
        run.AddExpByMonsterDie(killer, kKillExp);
        ++kills;
    }

private:
    int _frames = 0;
};

// Wall and thread-CPU seconds over the frames of one page state.
struct FrameSamples {
    double wall = 0;
    double cpu = 0;
    int frames = 0;

    double WallUs() const { return frames ? 1e6 * wall / frames : 0; }
    double CpuUs() const { return frames ? 1e6 * cpu / frames : 0; }
};

double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void TimedTick(engine::Engine& engine, FrameSamples* samples) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    engine.Tick();
    if (!samples)
        return;
    samples->cpu += ThreadCpuSeconds() - cpuStart;
    samples->wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    ++samples->frames;
}

constexpr int kBlockFrames = 20; // frames per page state before switching
constexpr int kSettleFrames = 2; // the first frames after a switch (the show's layout) are not counted

// Marks the start and the end of the frame-end phase (the card rebuilds): the first runs last among the
// animation systems, the second last among the frame-end ones.
class FrameEndClock final : public engine::IFrameSystem {
public:
    explicit FrameEndClock(double* start, double* total = nullptr) : _start(start), _total(total) {}
    void Run(engine::Engine&) override {
        if (_total)
            *_total += ThreadCpuSeconds() - *_start;
        else
            *_start = ThreadCpuSeconds();
    }

private:
    double* _start;
    double* _total;
};

// The same wave twice over, with the same frames: page:0 with the battle page destroyed before the
// measure (its views and handlers ended); page:1 with the page's states taken in turn, so a loaded
// machine's drift hits both alike: blocks of frames with the page shown (as in a battle) and with its
// objects hidden (its handlers still run). The counters are each state's mean frame (wall and thread CPU)
// and the CPU of the frame-end phase, where the hero cards are brought up to date. The field's own load
// grows slowly over the run, so states are only compared over the same frames.
void BM_HeavyWaveWithThePage(benchmark::State& state) {
    const bool keepPage = state.range(0) != 0;
    std::string pattern = (fs::temp_directory_path() / "hanwall-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const fs::path dataDir = pattern;
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    try {
        HeavyWaveGame game(dataDir, 7);
        engine::Engine& engine = game.Engine();
        engine::Scene& scene = engine.ActiveScene();
        engine::Handle<engine::GameObject> page(scene.Find("Canvas/page_war"));
        if (!page.Get() || !page->ActiveInHierarchy())
            throw std::runtime_error("the battle page is not shown in the battle");
        if (!keepPage)
            page->Destroy();
        HeroKills& kills = scene.Create("HeroKills").AddComponent<HeroKills>();
        engine.RunFrames(10 * 60); // the monsters reach the wall; every clock and pool is warm
        double frameEndStart = 0, frameEndSeconds = 0;
        engine.AddSystem<FrameEndClock>(engine::FramePhase::Animations, &frameEndStart);
        engine.AddSystem<FrameEndClock>(engine::FramePhase::FrameEnd, &frameEndStart, &frameEndSeconds);
        const int killsBefore = kills.kills;
        FrameSamples shown, hidden, gone;
        int frame = 0;
        for (auto _ : state) {
            const int inBlock = frame % kBlockFrames;
            const bool show = (frame / kBlockFrames) % 2 == 0;
            if (keepPage && inBlock == 0)
                page->SetActive(show); // the objects only: the page's hide would end the war
            FrameSamples* samples = !keepPage ? &gone : show ? &shown : &hidden;
            TimedTick(engine, keepPage && inBlock < kSettleFrames ? nullptr : samples);
            ++frame;
        }
        if (keepPage) {
            state.counters["shown_us"] = shown.WallUs();
            state.counters["hidden_us"] = hidden.WallUs();
            state.counters["shown_cpu_us"] = shown.CpuUs();
            state.counters["hidden_cpu_us"] = hidden.CpuUs();
            state.counters["shown_over_hidden_pct"] = 100.0 * (shown.CpuUs() / hidden.CpuUs() - 1);
        } else {
            state.counters["gone_us"] = gone.WallUs();
            state.counters["gone_cpu_us"] = gone.CpuUs();
        }
        state.counters["frame_end_cpu_us"] = 1e6 * frameEndSeconds / frame;
        state.counters["kills_per_frame"] = static_cast<double>(kills.kills - killsBefore) / frame;
        state.counters["heroes"] = ::HeavyWave::Counts().heroes;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
    engine::Log::SetMinLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_HeavyWaveWithThePage)
    ->ArgName("page") // 0 destroyed, 1 shown and hidden in turn
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

} // namespace
