// The cloud save over the real World and the platform stand-in's kits, on a data folder on disk.
#include "platform/saves/StandinSavesRun.h"

#include "engine/log/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace saves_test {
namespace {

using engine::testing_support::TempFolder;

// Follows one profile through memory, save.json and the cloud by comparing its serialized text,
// then through a second start on the same folder.
TEST(GameSavesWithTheStandin, AnEmptyFolderMakesOneRecordAndTheNextStartLoadsIt) {
    TempFolder data;
    std::string first;
    {
        // The braces end the first run before the next one opens the folder, so the second start
        // knows only what reached the disk.
        StandinRun run(data.Path());
        run.StartAndSettle();
        EXPECT_EQ(run.loaded, 1);
        const auto records = run.Records();
        ASSERT_EQ(records.size(), 1u);
        first = run.game.world.SerializePlayerData();
        EXPECT_EQ(run.Download(records[0]), first);
        EXPECT_EQ(run.SaveFile(), first);
        EXPECT_EQ(records[0].Name(), run.backend.CurrentUser()->objectId);
        EXPECT_EQ(records[0].Summary(), "玩家一");
    }
    StandinRun run(data.Path());
    run.context.Control().SetListOrder(sdk::ListOrder::Shuffled);
    run.StartAndSettle();
    EXPECT_EQ(run.loaded, 1);
    EXPECT_EQ(run.game.world.SerializePlayerData(), first);
    // The push replaces the record that was just loaded, so there is still one record, now with
    // the new text.
    EXPECT_EQ(run.Push(50), std::vector<bool>{true});
    const auto records = run.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(run.Download(records[0]), run.game.world.SerializePlayerData());
}

// Whether the upload was stored decides the transaction. A fault before that rolls the change
// back, a fault after it only leaves old records behind.
TEST(GameSavesWithTheStandin, KitFaultsRestoreOrCommitAsTheUploadWent) {
    TempFolder data;
    StandinRun run(data.Path());
    run.StartAndSettle();
    const int start = run.YuanBao();
    auto& control = run.context.Control();

    // The upload itself fails: the 10 are taken back and the first record stays alone.
    control.FailNth(sdk::ops::kCloudSave, 1, "disk full");
    EXPECT_EQ(run.Push(10), std::vector<bool>{false});
    EXPECT_EQ(run.YuanBao(), start);
    EXPECT_EQ(run.Records().size(), 1u);
    EXPECT_EQ(run.tips, std::vector<int>{GameSaves::kSaveFailedTip});

    // The new record is stored, but without a listing the clean-up cannot remove the older one, so
    // two remain until the next push.
    control.FailNth(sdk::ops::kCloudList, 1, "listing down");
    EXPECT_EQ(run.Push(20), std::vector<bool>{true}) << "committed once stored";
    EXPECT_EQ(run.Records().size(), 2u);

    // The next record gets an earlier time than the two already there. A clean-up that kept the
    // newest by time would delete the profile it had just stored.
    control.SetClockBack(24 * 3600);
    EXPECT_EQ(run.Push(30), std::vector<bool>{true});
    const auto records = run.Records();
    ASSERT_EQ(records.size(), 1u) << "the record just stored is kept although it reads older";
    // 20 + 30 from the two committed pushes; the 10 of the failed one is not in it.
    EXPECT_EQ(run.YuanBao(), start + 50);
    EXPECT_EQ(run.Download(records[0]), run.game.world.SerializePlayerData());
}

// A record that cannot be fetched may still be good, so the pull refuses, and the push that
// follows is turned down as well.
TEST(GameSavesWithTheStandin, AFailedDownloadAtStartLeavesTheCloudAlone) {
    TempFolder data;
    {
        StandinRun run(data.Path());
        run.StartAndSettle();
    }
    StandinRun run(data.Path());
    run.context.Control().FailNth(sdk::ops::kCloudDownload, 1, "gone");
    const auto before = run.Records();
    run.StartAndSettle();
    EXPECT_EQ(run.loaded, 0);
    EXPECT_EQ(run.requestFailed, std::vector<bool>{true});
    EXPECT_EQ(run.Push(10), std::vector<bool>{false});
    const auto after = run.Records();
    ASSERT_EQ(after.size(), before.size());
    // The count alone would not notice a record replaced by a new one, so the identity is compared
    // too.
    EXPECT_TRUE(after[0].SameRecord(before[0]));
}

// Three starts on one folder: the old account, a new one, then the old one again. The local save
// of the first must survive the second, and its cloud record must still load in the third.
TEST(GameSavesWithTheStandin, ANewAccountOnTheFolderKeepsTheOldSaveAndLeavesTheOldRecordReachable) {
    TempFolder data;
    std::string oldProfile, oldAccount;
    {
        StandinRun run(data.Path());
        run.StartAndSettle();
        EXPECT_EQ(run.Push(70), std::vector<bool>{true});
        oldProfile = run.game.world.SerializePlayerData();
        oldAccount = run.backend.CurrentUser()->objectId;
    }
    {
        // The local account file was deleted: the stand-in signs in a new account on the same folder.
        StandinRun run(data.Path(), {}, "union-2");
        auto log = engine::LogCapture::Start();
        run.StartAndSettle();
        EXPECT_EQ(run.loaded, 1);
        EXPECT_NE(run.game.world.SerializePlayerData(), oldProfile) << "another account's save never loads";
        const std::filesystem::path kept = data.Path() / ("save.json.account-" + oldAccount);
        EXPECT_EQ(engine::testing_support::ReadFile(kept), oldProfile);
        EXPECT_EQ(log->Count(engine::LogLevel::Warning, "kept as " + kept.string()), 1);
        // Two pushes, because the second also replaces the save.json and backup left by the first;
        // the kept copy must come through both.
        EXPECT_EQ(run.Push(5), std::vector<bool>{true});
        EXPECT_EQ(run.Push(6), std::vector<bool>{true});
        EXPECT_EQ(engine::testing_support::ReadFile(kept), oldProfile)
            << "the new account's writes pass it by";
        // The new account sees only its own record. That the old one still exists is shown by the
        // last start below.
        EXPECT_EQ(run.Records().size(), 1u);
    }
    // The old account back (its file restored): its record was never touched and loads.
    StandinRun run(data.Path());
    run.StartAndSettle();
    EXPECT_EQ(run.game.world.SerializePlayerData(), oldProfile);
}

TEST(GameSavesWithTheStandin, OfTwoRecordsOfOneInstantTheOneStoredLaterLoadsHoweverListed) {
    TempFolder data;
    int later = 0;
    {
        StandinRun run(data.Path());
        run.StartAndSettle();
        // Records 1 to 8 come and go, so the two left are 9 and 10 (an order their ids as text do not keep).
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(run.Push(0), std::vector<bool>{true});
        // The clean-up's deletions fail and the clock stands still: two records of one instant are left.
        run.context.Control().FailEvery(sdk::ops::kCloudDelete, "delete refused");
        std::vector<bool> results;
        // Both transactions are handed in before any frame runs, so their uploads follow each
        // other with the clock unmoved.
        for (int add : {1, 2})
            run.saves->BackupAndPush(
                [&run, add] { run.game.world.PlayerData().WealthYuanBao().AddYuanBao(add); },
                [&results](bool ok) { results.push_back(ok); });
        for (int i = 0; i < 60; ++i) {
            run.engine.Tick();
            run.disk.WaitIdle();
        }
        EXPECT_EQ(results, (std::vector<bool>{true, true}));
        // Record 9 holds the first gain only, record 10 both. Loading the wrong one would
        // therefore read 2 less than this.
        later = run.YuanBao();
        const auto records = run.Records();
        // Record 8 from the loop above is still there as well, since its deletion was refused too.
        ASSERT_EQ(records.size(), 3u);
        // Compared as a number: as text, "10" would sort before "9".
        EXPECT_EQ(records[2].Sequence(), 10);
        EXPECT_EQ(records[1].ModifiedAtUtc(), records[2].ModifiedAtUtc());
    }
    // Both orders are needed, as a pull that took the first or the last of the equal records would
    // pass in one of them. Loading pushes nothing, so the second round finds the same records.
    for (const sdk::ListOrder order : {sdk::ListOrder::Insertion, sdk::ListOrder::Reversed}) {
        StandinRun run(data.Path());
        run.context.Control().SetListOrder(order);
        run.StartAndSettle();
        EXPECT_EQ(run.YuanBao(), later);
    }
}

} // namespace
} // namespace saves_test
