// The heavy wave on the real game scene (the benchmark's wave), played by a script under the sanitizers:
// it holds steady, logs no error, and the same seed plays the same battle.
#include "app/HeavyWave.h"

#include "engine/base/Engine.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/log/Log.h"
#include "support/SourceDir.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Played {
    bool scripted = false;
    std::string error;
    HeavyWaveCounts built;
    HeavyWaveCounts end;
    std::vector<std::string> trace;
    std::vector<std::string> errorLines;
};

Played Play(std::uint64_t seed) {
    Played played;
    engine::testing_support::TempFolder data;
    auto log = engine::LogCapture::Start();
    {
        HeavyWaveGame game(data.Path(), seed);
        played.built = HeavyWave::Counts();
        HeavyWave::StartTrace();
        played.scripted = engine::RunScript(
            game.Engine(), engine::testing_support::SourceDir() / "tests/scenario/heavy_wave_short.txt",
            played.error);
        played.end = HeavyWave::Counts();
        played.trace = HeavyWave::Trace();
    }
    for (const auto& line : log->Lines())
        if (line.level == engine::LogLevel::Error)
            played.errorLines.push_back(line.text);
    return played;
}

void ExpectAHeavyWave(const HeavyWaveCounts& counts) {
    EXPECT_EQ(counts.heroes, HeavyWave::kHeroes);
    EXPECT_EQ(counts.machines, HeavyWave::kMachines);
    EXPECT_EQ(counts.monsters, HeavyWave::kMonsters);
}

TEST(HeavyWaveScenario, TheWaveHoldsItsCountsLogsNoErrorAndReplaysTheSameOnOneSeed) {
    const Played first = Play(7);
    ASSERT_TRUE(first.scripted) << first.error;
    ExpectAHeavyWave(first.built);
    ExpectAHeavyWave(first.end); // nothing died
    const int bullets = first.end.heroBullets + first.end.monsterBullets;
    EXPECT_GE(bullets, 720);
    EXPECT_LE(bullets, 880);
    EXPECT_GT(first.end.monsterBullets, 0);
    EXPECT_TRUE(first.errorLines.empty()) << first.errorLines.front();
    // The two casts spent energy, the counts were written once a second.
    int energyLines = 0, countLines = 0;
    for (const std::string& line : first.trace) {
        energyLines += line.find("Stage_EnergyBar_Value_Update") != std::string::npos;
        countLines += line.find("counts ") != std::string::npos;
    }
    EXPECT_GT(energyLines, 0);
    EXPECT_GE(countLines, 2);

    const Played second = Play(7);
    ASSERT_TRUE(second.scripted) << second.error;
    EXPECT_EQ(first.trace, second.trace);
}

} // namespace
