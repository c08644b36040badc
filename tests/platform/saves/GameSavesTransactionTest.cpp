/*
 * Checks the backup-and-push transaction of GameSaves, then its Init, over the fakes of
 * SavesWorld. A typical test pulls a record so that a profile is loaded, sets its faults, calls
 * BackupAndPush and looks twice: straight after the call, for what happens inside it, and after
 * Settle, once the fake cloud has had frames to answer. Faults come after the pull, because the
 * pull goes through the same cloud, files and profile and would use them up. The shared journal
 * gives the order of steps.
 */
#include "platform/saves/GameSaves.h"

#include "platform/saves/SavesTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace saves_test {
namespace {

using engine::LogLevel;

// A player with "P:100" in the cloud, pulled; then one transaction that adds 5 gold, arranged per case.
struct TransactionCase {
    const char* name;
    std::function<void(SavesWorld&)> arrange;
    bool throwHalfWay;         // the change step throws after changing the run state
    bool completionThrows;     // the completion throws when called with true
    std::vector<bool> results; // what the completion got
    bool resultInsideCall;     // the completion ran before BackupAndPush returned
    int goldAfter;
    std::vector<std::string> cloudAfter;
    std::string saveFileAfter;
    bool tip;              // tip 17 shown
    const char* errorLine; // logged as an error or warning (no error at all when "")
};

// A failure up to the upload restores 100 gold and reports false. Once the upload is stored the
// transaction counts as done, so a failed listing only leaves the old record in place. In the
// clock case the pulled record is dated 2026-03-04 08:00 and the clock goes to 06:00 that day: the
// newer record has the earlier time, and cleaning up by time alone would delete P:105.
const TransactionCase kTransactionCases[] = {
    {"success: one record left",
     [](SavesWorld&) {},
     false,
     false,
     {true},
     false,
     105,
     {"P:105"},
     "P:105",
     false,
     ""},
    {"the change step throws half way",
     [](SavesWorld&) {},
     true,
     false,
     {false},
     true,
     100,
     {"P:100"},
     "P:100",
     true,
     "half way"},
    {"the upload fails",
     [](SavesWorld& w) { w.cloud->failSaves = 1; },
     false,
     false,
     {false},
     false,
     100,
     {"P:100"},
     "P:100",
     true,
     "upload refused"},
    {"the listing after the upload fails: committed",
     [](SavesWorld& w) { w.cloud->failLists = 1; },
     false,
     false,
     {true},
     false,
     105,
     {"P:100", "P:105"},
     "P:105",
     false,
     "listing refused"},
    {"the completion throws: logged, no restore, no second call",
     [](SavesWorld&) {},
     false,
     true,
     {true},
     false,
     105,
     {"P:105"},
     "P:105",
     false,
     "completion broke"},
    {"the local write fails: nothing uploaded, the previous file whole",
     [](SavesWorld& w) { w.files.FailWritesAt(engine::WriteStep::BeforeRename); },
     false,
     false,
     {false},
     true,
     100,
     {"P:100"},
     "P:100",
     true,
     "save.json"},
    {"the device clock was set back: the record just stored is kept",
     [](SavesWorld& w) { w.clock.SetLocal(At(2026, 3, 4, 6, 0)); },
     false,
     false,
     {true},
     false,
     105,
     {"P:105"},
     "P:105",
     false,
     ""},
};

TEST(GameSavesTransaction, BacksUpChangesPushesAndRestoresOnFailure) {
    for (const auto& c : kTransactionCases) {
        SCOPED_TRACE(c.name);
        SavesWorld w;
        w.PullExisting(100);
        const engine::LocalDateTime pulledDate = w.profile->date;
        auto log = engine::LogCapture::Start();
        c.arrange(w);
        // Lives outside the profile, so a restore cannot reach it: it stays 7 in the failing cases
        // too.
        int runState = 0;
        std::vector<bool> results;
        w.saves->BackupAndPush(
            [&] {
                runState = 7;
                w.profile->gold += 5;
                w.profile->date = At(2030, 1, 1); // as a daily check moves it
                if (c.throwHalfWay)
                    throw std::runtime_error("half way");
            },
            [&](bool ok) {
                // Recorded before the throw, so a second call after a throwing completion would
                // show as an extra entry.
                results.push_back(ok);
                if (ok && c.completionThrows)
                    throw std::runtime_error("completion broke");
            });
        EXPECT_EQ(runState, 7) << "the change step runs inside the call";
        // No frame has run yet. A throwing step or a failed local write is reported by now, while
        // an upload result needs a frame, as the fake cloud answers one frame later.
        EXPECT_EQ(!results.empty(), c.resultInsideCall);
        w.files.FailWritesAt(std::nullopt);
        w.Settle();

        EXPECT_EQ(results, c.results);
        EXPECT_EQ(runState, 7) << "only the profile is restored";
        EXPECT_EQ(w.profile->gold, c.goldAfter);
        EXPECT_EQ(w.cloud->Files(), c.cloudAfter);
        EXPECT_EQ(w.SaveFile().value_or(""), c.saveFileAfter);
        EXPECT_EQ(w.tips, c.tip ? std::vector<int>{GameSaves::kSaveFailedTip} : std::vector<int>{});
        EXPECT_EQ(w.saves->PendingTransactions(), 0);
        // The save date: the stored record's day, or back to the pulled record's day with the backup.
        EXPECT_EQ(w.profile->date,
                  c.results == std::vector<bool>{false} ? pulledDate : engine::DateOnly(w.clock.LocalNow()));
        // An empty errorLine demands zero errors but lets warnings pass; otherwise the text may
        // come at either level.
        if (*c.errorLine)
            EXPECT_GE(log->Count(LogLevel::Error, c.errorLine) + log->Count(LogLevel::Warning, c.errorLine),
                      1)
                << c.errorLine;
        else
            EXPECT_EQ(log->Count(LogLevel::Error), 0);
    }
}

TEST(GameSavesTransaction, ChecksRunAfterTheChangeAndBeforeTheFileAndTheSaveDateIsTheNewRecordsDay) {
    SavesWorld w;
    w.PullExisting(100);
    // The world starts on 2026-03-05; moving to five past midnight on the 6th makes the expected
    // save date differ from the day of the pull.
    w.clock.SetLocal(At(2026, 3, 6, 0, 5));
    w.saves->BackupAndPush([&] { w.journal.push_back("change"); },
                           [&](bool ok) { w.journal.push_back(ok ? "true" : "false"); });
    const std::vector<std::string> insideCall{"change", "DailyCheck", "WeeklyReset",
                                              "Save local-user/本地玩家"};
    // FakeCloud::Save writes its journal line on the call itself, before any answer, so the line
    // is here without a frame having run.
    EXPECT_EQ(w.journal, insideCall) << "the upload starts inside the call";
    w.Settle();
    // SetDate follows once the upload is answered, and the old record 1 is deleted only after a
    // listing. The completion comes last, after the clean-up.
    EXPECT_EQ(w.journal,
              (std::vector<std::string>{"change", "DailyCheck", "WeeklyReset", "Save local-user/本地玩家",
                                        "SetDate 2026-03-06 00:00:00", "List", "Delete 1", "true"}));
}

TEST(GameSavesTransaction, OverlappingTransactionsPushOneAtATimeAndALaterChangeKeepsTheProfile) {
    struct Case {
        const char* name;
        int failSaves;
        std::vector<bool> results;
        int goldAfter;
        std::vector<std::string> cloudAfter;
    };
    // 100 + 1 + 10 = 111. With one failure the first transaction reports false, yet its 1 gold
    // stays, since the second change was made on top of it and its push carries both. Only when
    // the second fails as well does the profile go back to 100.
    const Case cases[] = {
        {"both succeed", 0, {true, true}, 111, {"P:111"}},
        {"the first fails: the second push carries the profile", 1, {false, true}, 111, {"P:111"}},
        {"both fail: back to the state before the first", 2, {false, false}, 100, {"P:100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavesWorld w;
        w.PullExisting(100);
        // Pushes run one by one, so a count of 1 hits the first upload and 2 hits both.
        w.cloud->failSaves = c.failSaves;
        std::vector<bool> results;
        w.saves->BackupAndPush([&] { w.profile->gold += 1; }, [&](bool ok) { results.push_back(ok); });
        w.saves->BackupAndPush([&] { w.profile->gold += 10; }, [&](bool ok) { results.push_back(ok); });
        EXPECT_EQ(w.profile->gold, 111) << "both change steps ran inside their calls";
        EXPECT_EQ(std::count_if(w.journal.begin(), w.journal.end(),
                                [](const std::string& line) { return line.rfind("Save", 0) == 0; }),
                  1)
            << "the second push waits for the first";
        w.Settle(60);
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(w.profile->gold, c.goldAfter);
        EXPECT_EQ(w.cloud->Files(), c.cloudAfter);
        EXPECT_EQ(w.SaveFile().value_or(""), FakeProfile::Text(c.goldAfter));
    }
}

TEST(GameSavesTransaction, AnAsyncChangeStepThatFailsBeforeItsFirstWaitFailsInsideTheCall) {
    SavesWorld w;
    w.PullExisting(100);
    std::vector<std::string> calls;
    GameSaves::ProceedStep step = [&]() -> engine::Task<void> {
        w.profile->gold = 1;
        throw std::runtime_error("step refused");
    };
    w.saves->BackupAndPush(
        step, [&] { calls.push_back("ok"); }, [&] { calls.push_back("failed"); });
    // Checked with no frame run: the failed callback has come once, the ok callback not at all,
    // and gold has gone from 1 back to 100.
    EXPECT_EQ(calls, std::vector<std::string>{"failed"});
    EXPECT_EQ(w.profile->gold, 100);
}

TEST(GameSavesTransaction, ABackupThatCannotBeTakenCompletesFalseWithoutRunningTheChange) {
    SavesWorld w;
    w.PullExisting(100);
    w.profile->serializeFails = true;
    bool changed = false;
    std::vector<bool> results;
    w.saves->BackupAndPush([&] { changed = true; }, [&](bool ok) { results.push_back(ok); });
    EXPECT_FALSE(changed);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(w.tips, std::vector<int>{GameSaves::kSaveFailedTip});
}

TEST(GameSavesTransaction, RefusedBeforeThePullHasLoaded) {
    SavesWorld w;
    w.cloud->Put(600, "P:100");
    // Not settled: the listing is answered a frame later, so the transaction below meets a profile
    // that is not loaded.
    w.saves->PullSave();
    bool changed = false;
    std::vector<bool> results;
    w.saves->BackupAndPush([&] { changed = true; }, [&](bool ok) { results.push_back(ok); });
    EXPECT_FALSE(changed);
    EXPECT_EQ(results, std::vector<bool>{false});
    w.Settle();
    EXPECT_EQ(w.cloud->Files(), std::vector<std::string>{"P:100"});
}

TEST(GameSavesTransaction, DestroyingTheServiceDropsPendingContinuations) {
    SavesWorld w;
    w.PullExisting(100);
    // The upload's promise is parked in the cloud's held list and stays unanswered, so the
    // transaction is still waiting when the object is destroyed.
    w.cloud->hangSaves = true;
    std::vector<bool> results;
    w.saves->BackupAndPush([&] { w.profile->gold += 5; }, [&](bool ok) { results.push_back(ok); });
    w.engine.Tick();
    w.object->Destroy();
    w.Settle();
    EXPECT_TRUE(results.empty());
}

TEST(GameSavesInit, KitLogLinesCarryTheirLevelAndTheLocalTime) {
    SavesWorld w;
    auto log = engine::LogCapture::Start();
    w.saves->Init();
    ASSERT_TRUE(w.cloud->hook);
    w.cloud->hook(SaveKitLogLevel::Warning, "slow\x01");
    w.cloud->hook(SaveKitLogLevel::Other, "plain");
    EXPECT_EQ(log->Count(LogLevel::Warning, "[WARNING] 2026-03-05 09:30:00 slow\\x01\n"), 1);
    EXPECT_EQ(log->Count(LogLevel::Info, "plain"), 1);
}

TEST(GameSavesInit, AsksForEachStoragePermissionNotGrantedThenChecksEachFrameUntilBothAre) {
    SavesWorld w;
    w.permissions.granted.insert("android.permission.WRITE_EXTERNAL_STORAGE");
    w.saves->Init();
    EXPECT_EQ(w.permissions.requests, std::vector<std::string>{"android.permission.READ_EXTERNAL_STORAGE"});
    w.engine.RunFrames(3);
    // Request in the fake grants nothing, so the service has to keep asking; the counter going up
    // shows that it does.
    const int checks = w.permissions.checks;
    w.engine.Tick();
    EXPECT_GT(w.permissions.checks, checks) << "still checking";
    w.permissions.granted.insert("android.permission.READ_EXTERNAL_STORAGE");
    w.engine.RunFrames(2);
    const int done = w.permissions.checks;
    w.engine.RunFrames(3);
    EXPECT_EQ(w.permissions.checks, done) << "ended once both were granted";
}

} // namespace
} // namespace saves_test
