// The cloud save over the real World.
#include "platform/saves/WorldSaveProfile.h"

#include "engine/log/Log.h"
#include "platform/saves/SavesTestWorld.h"
#include "profile/ProfileTestServices.h"
#include "profile/world/World.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace saves_test {
namespace {

// The profile's clock reads the day of the records the tests put in the cloud.
struct WorldSaves {
    WorldSaves() { game.services.clock.SetLocal(At(2026, 3, 4, 12, 0)); }
    TestWorld game;
    // Built after game and destroyed before it, as its profile reaches the World through this
    // lambda. With a profile passed in, SavesWorld leaves its own profile pointer null.
    SavesWorld saves{std::make_unique<WorldSaveProfile>([this]() -> ::World& { return game.world; })};
    PlayerData& Profile() { return game.world.PlayerData(); }
};

// The first world starts with an empty cloud and no local file. Only the pushed text outlives its
// block, so the second world can know the player through the cloud record alone.
TEST(GameSavesWithTheWorld, ANewPlayerIsPushedAndTheNextStartLoadsIt) {
    std::optional<std::string> pushed;
    {
        WorldSaves first;
        first.saves.saves->PullSave();
        first.saves.Settle();
        ASSERT_EQ(first.saves.cloud->stored.size(), 1u);
        pushed = first.saves.cloud->stored.front().file;
        ASSERT_TRUE(pushed);
        EXPECT_EQ(*pushed, first.game.world.SerializePlayerData());
        EXPECT_EQ(first.saves.SaveFile(), pushed);
        EXPECT_EQ(first.Profile().WealthYuanBao().YuanBao(), 8000);
    }
    WorldSaves second;
    // Minute 600 is 10:00 on 2026-03-04, the day expected as the save date below.
    second.saves.cloud->Put(600, *pushed);
    second.saves.saves->PullSave();
    second.saves.Settle();
    EXPECT_EQ(second.saves.loaded, 1);
    EXPECT_EQ(second.game.world.SerializePlayerData(), *pushed);
    EXPECT_EQ(second.saves.SaveFile(), pushed);
    EXPECT_EQ(second.game.world.SavesUpDateTime(), engine::DateOnly(At(2026, 3, 4)));
}

TEST(GameSavesWithTheWorld, ALocalSaveFromAnEarlierDayGetsItsDailyResetWhenTheCloudIsEmpty) {
    // Yesterday's save with two paid merchant refreshes; the cloud has lost its records.
    std::string yesterday;
    {
        WorldSaves first;
        // The profile and the save service read separate clocks, so both go to the earlier day.
        first.game.services.clock.SetLocal(At(2026, 3, 3, 20, 0));
        first.saves.clock.SetLocal(At(2026, 3, 3, 20, 0));
        first.saves.saves->PullSave();
        first.saves.Settle();
        first.saves.saves->BackupAndPush(
            [&] {
                first.Profile().MerchantTimes().AddTimes();
                first.Profile().MerchantTimes().AddTimes();
            },
            [](bool) {});
        first.saves.Settle();
        yesterday = *first.saves.SaveFile();
        // The owner file holds the account on one line and the save's day on the next; the cases
        // below vary that day to steer the reset.
        EXPECT_EQ(first.saves.files.Files().at(GameSaves::OwnerFileFor(first.saves.saveFile)),
                  "local-user\n2026-03-03 00:00:00\n");
    }
    struct Case {
        const char* name;
        const char* owner;
        int refreshesAfter;
    };
    const Case cases[] = {
        {"dated yesterday: reset", "local-user\n2026-03-03 00:00:00\n", 0},
        {"dated today: kept", "local-user\n2026-03-04 00:00:00\n", 2},
    };
    // Both cases load the same text with 2 refreshes and an empty cloud; only the owner file's day
    // differs. The 3rd is before today, so the daily reset brings the count to 0, while the 4th
    // leaves it at 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldSaves w; // today, 2026-03-04
        w.saves.clock.SetLocal(At(2026, 3, 4, 12, 0));
        w.saves.files.WriteTextAtomic(w.saves.saveFile, yesterday);
        w.saves.files.WriteTextAtomic(GameSaves::OwnerFileFor(w.saves.saveFile), c.owner);
        w.saves.saves->PullSave();
        w.saves.Settle();
        EXPECT_EQ(w.saves.loaded, 1);
        EXPECT_EQ(w.Profile().MerchantTimes().Times(), c.refreshesAfter);
        EXPECT_EQ(w.game.world.SavesUpDateTime(), engine::DateOnly(At(2026, 3, 4)));
        ASSERT_EQ(w.saves.cloud->Files().size(), 1u);
        EXPECT_EQ(w.saves.cloud->Files()[0], w.game.world.SerializePlayerData()) << "pushed after the checks";
    }
}

TEST(GameSavesWithTheWorld, ARecordThatDoesNotValidateIsKeptAndNeverPushedOver) {
    // Empty text, JSON that is no object, an object whose content does not validate, and JSON cut
    // off in the middle.
    const char* broken[] = {"", "null", "{\"yuanBao\": 5, \"chests\": [1, 2, 3]}", "{\"yuanBao\": "};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        WorldSaves w;
        w.saves.cloud->Put(600, std::string(text));
        auto log = engine::LogCapture::Start();
        w.saves.saves->PullSave();
        w.saves.Settle();
        // Nothing else loads: a new player, whose push keeps the broken record beside its own.
        EXPECT_EQ(w.saves.loaded, 1);
        EXPECT_TRUE(w.saves.requestFailed.empty());
        EXPECT_EQ(w.Profile().WealthYuanBao().YuanBao(), 8000);
        // A fresh FakeCloud numbers from 1, so the broken record is record 1.
        EXPECT_GE(log->Count(engine::LogLevel::Warning, "record 1 does not load and is kept"), 1);
        // The broken text stays first and the new player's text follows: the usual deletion of the
        // older record after a push has to pass it over.
        EXPECT_EQ(w.saves.cloud->Files(),
                  (std::vector<std::string>{text, w.game.world.SerializePlayerData()}));
    }
}

TEST(GameSavesWithTheWorld, AChangeThatThrowsIsUndoneAndASuccessfulOneIsInTheCloud) {
    WorldSaves w;
    w.saves.saves->PullSave();
    w.saves.Settle();
    const std::string before = w.game.world.SerializePlayerData();
    std::vector<bool> results;
    w.saves.saves->BackupAndPush(
        [&] {
            w.Profile().WealthYuanBao().AddYuanBao(50);
            throw std::runtime_error("half way");
        },
        [&](bool ok) { results.push_back(ok); });
    // Already there without a frame, since the step threw before any upload.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(w.game.world.SerializePlayerData(), before);

    IProfileTransaction& transaction = *w.saves.saves;
    transaction.BackupAndPush([&] { w.Profile().WealthYuanBao().AddYuanBao(50); },
                              [&](bool ok) { results.push_back(ok); });
    w.saves.Settle();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    // 8000 + 50: had the undone change survived, this would be 8100.
    EXPECT_EQ(w.Profile().WealthYuanBao().YuanBao(), 8050);
    // The record pushed for the new player has been replaced, not joined, by this one.
    ASSERT_EQ(w.saves.cloud->stored.size(), 1u);
    EXPECT_EQ(w.saves.cloud->stored.front().file, w.game.world.SerializePlayerData());
}

} // namespace
} // namespace saves_test
