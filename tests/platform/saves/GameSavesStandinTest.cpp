// The cloud save over the real World and the platform stand-in's kits, on a data folder on disk.
#include "platform/saves/StandinSavesRun.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace saves_test {
namespace {

using engine::testing_support::TempFolder;

TEST(GameSavesWithTheStandin, AnEmptyFolderMakesOneRecordAndTheNextStartLoadsIt) {
    TempFolder data;
    std::string first;
    {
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
    EXPECT_EQ(run.Push(50), std::vector<bool>{true});
    const auto records = run.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(run.Download(records[0]), run.game.world.SerializePlayerData());
}

TEST(GameSavesWithTheStandin, KitFaultsRestoreOrCommitAsTheUploadWent) {
    TempFolder data;
    StandinRun run(data.Path());
    run.StartAndSettle();
    const int start = run.YuanBao();
    auto& control = run.context.Control();

    control.FailNth(sdk::ops::kCloudSave, 1, "disk full");
    EXPECT_EQ(run.Push(10), std::vector<bool>{false});
    EXPECT_EQ(run.YuanBao(), start);
    EXPECT_EQ(run.Records().size(), 1u);
    EXPECT_EQ(run.tips, std::vector<int>{GameSaves::kSaveFailedTip});

    control.FailNth(sdk::ops::kCloudList, 1, "listing down");
    EXPECT_EQ(run.Push(20), std::vector<bool>{true}) << "committed once stored";
    EXPECT_EQ(run.Records().size(), 2u);

    control.SetClockBack(24 * 3600);
    EXPECT_EQ(run.Push(30), std::vector<bool>{true});
    const auto records = run.Records();
    ASSERT_EQ(records.size(), 1u) << "the record just stored is kept although it reads older";
    EXPECT_EQ(run.YuanBao(), start + 50);
    EXPECT_EQ(run.Download(records[0]), run.game.world.SerializePlayerData());
}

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
    EXPECT_TRUE(after[0].SameRecord(before[0]));
}

} // namespace
} // namespace saves_test
