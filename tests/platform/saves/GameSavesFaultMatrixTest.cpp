// Every fault the stand-in can inject, at every cloud operation, from three starting folders, then a clean
// restart: a good profile is never lost, the transaction's completion runs once, nothing goes unhandled.
#include "platform/saves/StandinSavesRun.h"

#include "engine/log/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace saves_test {
namespace {

namespace fs = std::filesystem;
using engine::testing_support::TempFolder;

// The good profile: a new player who gained this much YuanBao.
constexpr int kGoodGain = 1234;
constexpr int kNewPlayerYuanBao = 8000;
// Long enough for a call that never answers to time out (15 s of frames), with room to settle.
constexpr int kFaultFrames = 60 * 33; // two calls in turn may time out

enum class Start { EmptyFolder, GoodInCloudAndLocally, GoodLocallyCloudGone };

const char* Name(Start start) {
    switch (start) {
    case Start::EmptyFolder:
        return "an empty folder";
    case Start::GoodInCloudAndLocally:
        return "a good profile in the cloud and locally";
    case Start::GoodLocallyCloudGone:
        return "a good local save, the cloud gone";
    }
    return "?";
}

struct Fault {
    std::string name;
    std::function<void(sdk::StandinControl&)> apply;
};

std::vector<Fault> AllFaults() {
    std::vector<Fault> faults;
    const std::string_view ops[] = {sdk::ops::kCloudList, sdk::ops::kCloudDownload, sdk::ops::kCloudSave,
                                    sdk::ops::kCloudDelete};
    for (std::string_view op : ops) {
        const std::string name(op);
        faults.push_back({name + " fails every call", [op](auto& c) { c.FailEvery(op, "injected"); }});
        faults.push_back({name + " fails its first call", [op](auto& c) { c.FailNth(op, 1, "injected"); }});
        faults.push_back({name + " never answers", [op](auto& c) { c.NeverComplete(op); }});
        faults.push_back({name + " answers after 30 frames", [op](auto& c) { c.SetLatency(op, 30); }});
    }
    faults.push_back({"an empty listing", [](auto& c) { c.EmptyNextListing(); }});
    faults.push_back({"the clock set back a day", [](auto& c) { c.SetClockBack(24 * 3600); }});
    return faults;
}

// The folder as each start state needs it, made once and copied per case.
void Prepare(Start start, const fs::path& folder) {
    if (start == Start::EmptyFolder)
        return;
    {
        StandinRun run(folder);
        run.StartAndSettle();
        ASSERT_EQ(run.Push(kGoodGain), std::vector<bool>{true});
    }
    if (start == Start::GoodLocallyCloudGone)
        fs::remove(folder / "standin" / "cloud.sqlite3");
}

TEST(GameSavesFaultMatrix, NoFaultLosesAGoodProfileAndEveryCompletionRunsOnce) {
    const std::vector<Fault> faults = AllFaults();
    for (Start start : {Start::EmptyFolder, Start::GoodInCloudAndLocally, Start::GoodLocallyCloudGone}) {
        TempFolder prepared;
        Prepare(start, prepared.Path());
        const bool good = start != Start::EmptyFolder;
        for (const Fault& fault : faults) {
            SCOPED_TRACE(std::string(Name(start)) + ", " + fault.name);
            TempFolder data;
            fs::copy(prepared.Path(), data.Path(), fs::copy_options::recursive);
            auto log = engine::LogCapture::Start();
            int completions = 0;
            bool pushed = false;
            {
                // A short download time-out: the stand-in's hung download is ended by the HTTP client.
                StandinRun run(data.Path(),
                               engine::HttpClientSettings{.timeout = std::chrono::milliseconds(20)});
                run.clock.Advance(60); // a later start: its records are newer than the prepared one
                fault.apply(run.context.Control());
                run.saves->Init();
                run.saves->PullSave();
                run.Frames(120);
                run.saves->BackupAndPush([&] { run.game.world.PlayerData().WealthYuanBao().AddYuanBao(1); },
                                         [&](bool ok) {
                                             ++completions;
                                             pushed = ok;
                                         });
                run.Frames(kFaultFrames);
                EXPECT_EQ(completions, 1);
                EXPECT_LE(run.loaded, 1);
            }
            EXPECT_EQ(log->Count(engine::LogLevel::Error, "unhandled"), 0);
            EXPECT_EQ(log->Count(engine::LogLevel::Warning, "unhandled"), 0);

            StandinRun clean(data.Path());
            clean.StartAndSettle(120);
            EXPECT_EQ(clean.loaded, 1);
            const int expected =
                (good ? kNewPlayerYuanBao + kGoodGain : kNewPlayerYuanBao) + (pushed ? 1 : 0);
            if (good)
                EXPECT_EQ(clean.YuanBao(), expected) << "the good profile was lost";
            else
                EXPECT_TRUE(clean.YuanBao() == kNewPlayerYuanBao || clean.YuanBao() == expected);
        }
    }
}

} // namespace
} // namespace saves_test
