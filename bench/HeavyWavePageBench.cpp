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
#include "engine/base/Scene.h"
#include "engine/log/Log.h"
#include "profile/world/World.h"
#include "run/roster/StageHero.h"
#include "run/stage/Stage.h"

#include <benchmark/benchmark.h>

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

constexpr double kFrameSeconds = 1.0 / 60.0;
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

enum class PageState { Gone = 0, Hidden = 1, Shown = 2 };

void BM_HeavyWaveWithThePage(benchmark::State& state) {
    const auto page = static_cast<PageState>(state.range(0));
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
        engine::GameObject* pageObject = scene.Find("Canvas/page_war");
        if (!pageObject || !pageObject->ActiveInHierarchy())
            throw std::runtime_error("the battle page is not shown in the battle");
        if (page == PageState::Hidden)
            pageObject->SetActive(false); // the objects only: the page's hide would end the war
        else if (page == PageState::Gone)
            pageObject->Destroy();
        HeroKills& kills = scene.Create("HeroKills").AddComponent<HeroKills>();
        engine.RunFrames(10 * 60); // the monsters reach the wall; every clock and pool is warm
        const int killsBefore = kills.kills;
        std::uint64_t frames = 0;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            engine.Tick();
            ++frames;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double n = static_cast<double>(frames);
        state.counters["frame_us"] = 1e6 * seconds / n;
        state.counters["frame_share_pct"] = 100.0 * seconds / n / kFrameSeconds;
        state.counters["kills_per_frame"] = static_cast<double>(kills.kills - killsBefore) / n;
        state.counters["heroes"] = ::HeavyWave::Counts().heroes;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
    engine::Log::SetMinLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_HeavyWaveWithThePage)
    ->ArgName("page") // 0 gone, 1 hidden, 2 shown
    ->Arg(static_cast<int>(PageState::Gone))
    ->Arg(static_cast<int>(PageState::Hidden))
    ->Arg(static_cast<int>(PageState::Shown))
    ->Unit(benchmark::kMicrosecond);

} // namespace
