/*
 * Checks when the daily and weekly resets of a World fire and what they touch. A test loads a new
 * profile, spends its attempts, sets the saved date and moves the manual clock, then runs
 * DailyCheck or WeeklyReset and reads the profile. The outcome depends on the saved date, the
 * clock and, for the weekly check, two flags, so these must be set before the check runs.
 */
#include "profile/world/World.h"

#include "engine/log/Log.h"
#include "profile/ProfileTestServices.h"

#include <gtest/gtest.h>

namespace {

// A loaded profile whose attempts are all used and whose best stage of group 1 is 7.
void PrepareSpentProfile(TestWorld& game) {
    // A new player has 5 attempts in group 1, so the five Reduce calls below bring it to exactly
    // 0.
    game.world.LoadNewPlayerData();
    PlayerData& profile = game.world.PlayerData();
    for (int i = 0; i < 5; ++i)
        profile.GroupTimesManager().Reduce(1);
    profile.StageRecordManager().Update(1, 7);
}

// saved is cut to its date before use, while now keeps its time of day.
struct DailyCase {
    const char* name;
    engine::LocalDateTime saved;
    engine::LocalDateTime now;
    bool resets;
};

TEST(DailyCheck, ResetsWhenTheCalendarDateDiffers) {
    // Comparing only the day number would miss the second and third cases, and comparing day and
    // month would still miss the third. The last two pin the edges: one minute past midnight
    // resets, 00:00 to 23:59 of one date does not.
    const DailyCase cases[] = {
        {"31 January, then 1 February", Date(2026, 1, 31), Date(2026, 2, 1, 9), true},
        {"5 March, then 5 April", Date(2026, 3, 5), Date(2026, 4, 5), true},
        {"5 March, then 5 March a year later", Date(2026, 3, 5), Date(2027, 3, 5), true},
        {"31 December, then 1 January", Date(2026, 12, 31), Date(2027, 1, 1, 0, 1), true},
        {"the same day, later", Date(2026, 2, 28, 0, 0), Date(2026, 2, 28, 23, 59), false},
    };
    for (const DailyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld game;
        PrepareSpentProfile(game);
        game.world.SetSavesUpDateTime(engine::DateOnly(c.saved));
        game.services.clock.SetLocal(c.now);
        auto log = engine::LogCapture::Start();

        game.world.DailyCheck();

        const PlayerData& profile = game.world.PlayerData();
        // Group 1 was spent down to 0 and group 15 starts at 0 for a new player, so a 3 in both
        // shows that the reset also reaches groups that had no attempts. The advert attempts go
        // from the new player's 10 down to the configured 3, so the reset sets a value and does
        // not add to it.
        EXPECT_EQ(profile.GroupTimesManager().Get(1), c.resets ? 3 : 0);
        EXPECT_EQ(profile.GroupTimesManager().Get(15), c.resets ? 3 : 0);
        EXPECT_EQ(profile.StoryStageTimes().AdTimes(), c.resets ? 3 : 10);
        EXPECT_EQ(log->Count(engine::LogLevel::Info, "存档的时间为" + std::to_string(c.saved.day)), 1);
    }
}

TEST(DailyCheck, ResetKeepsTheOffersAndRefreshesThePrice) {
    TestWorld game;
    PrepareSpentProfile(game);
    // Raises the refresh count first, so that the 0 and the price of 10 below can only come from
    // the reset.
    game.world.PlayerData().MerchantTimes().AddTimes();
    const auto offers = game.world.PlayerData().MerchantGoods().PlayerGoodsList();
    game.services.clock.SetLocal(Date(2027, 1, 1));
    game.world.DailyCheck();
    EXPECT_EQ(game.world.PlayerData().MerchantTimes().Times(), 0);
    EXPECT_EQ(game.world.PlayerData().MerchantTimes().price(), 10);
    EXPECT_EQ(game.world.PlayerData().MerchantGoods().PlayerGoodsList(), offers);
}

TEST(DailyCheck, SessionAcrossMidnightResetsOnceAndKeepsWhatWasSpentAfter) {
    TestWorld game;
    PrepareSpentProfile(game);
    game.services.clock.SetLocal(Date(2026, 12, 31, 23, 50));
    game.world.SetSavesUpDateTime(engine::DateOnly(Date(2026, 12, 31)));
    game.world.DailyCheck();
    EXPECT_EQ(game.world.PlayerData().GroupTimesManager().Get(1), 0);

    // Advance takes seconds: 20 * 60 moves 23:50 to 00:10. The first check after midnight refills
    // to 3 and stores the new date; the next one finds the dates equal and leaves the 2 that
    // remain after spending.
    game.services.clock.Advance(20 * 60); // 00:10 on 1 January
    game.world.DailyCheck();              // the check before a use case
    EXPECT_EQ(game.world.PlayerData().GroupTimesManager().Get(1), 3);
    game.world.PlayerData().GroupTimesManager().Reduce(1); // the use case spends an attempt
    game.world.DailyCheck();                               // the check of its push
    EXPECT_EQ(game.world.PlayerData().GroupTimesManager().Get(1), 2);
    EXPECT_EQ(game.world.SavesUpDateTime(), engine::DateOnly(Date(2027, 1, 1)));
}

struct Flags {
    bool isUnlock;
    bool has;
    friend bool operator==(const Flags&, const Flags&) = default;
};

Flags FlagsOf(const World& world) {
    return {world.PlayerData().IsUnlockWeeklyReset(), world.PlayerData().HasWeeklyReset()};
}

// Runs the weekly check at the given date; true when the best stages were reset.
bool WeeklyAt(TestWorld& game, const engine::LocalDateTime& now) {
    // Puts the best stage back to 7 before the check, so a 1 afterwards comes from this check and
    // not from an earlier one.
    game.world.PlayerData().StageRecordManager().Update(1, 7);
    game.services.clock.SetLocal(now);
    game.world.WeeklyReset();
    return game.world.PlayerData().StageRecordManager().Get(1) == 1;
}

TEST(WeeklyCheck, SaturdayResetsOnceAndSundayRearms) {
    TestWorld game;
    PrepareSpentProfile(game);
    game.world.SetSavesUpDateTime(Date(2027, 1, 1)); // Friday
    game.world.PlayerData().SetIsUnlockWeeklyReset(true);
    game.world.PlayerData().SetHasWeeklyReset(true);

    EXPECT_TRUE(WeeklyAt(game, Date(2027, 1, 2, 9))); // Saturday
    // The reset clears isUnlock, and the later check on the same Saturday does not reset again.
    // Sunday's check sets isUnlock back to true without a reset.
    EXPECT_EQ(FlagsOf(game.world), (Flags{false, true}));
    EXPECT_FALSE(WeeklyAt(game, Date(2027, 1, 2, 20))); // the same Saturday
    EXPECT_FALSE(WeeklyAt(game, Date(2027, 1, 3)));     // Sunday
    EXPECT_EQ(FlagsOf(game.world), (Flags{true, true}));
}

TEST(WeeklyCheck, NewPlayerOnSaturdayIsResetTheNextDay) {
    TestWorld game;
    game.services.clock.SetLocal(Date(2027, 1, 2, 10)); // Saturday
    game.world.SetSavesUpDateTime(engine::DateOnly(Date(2027, 1, 2)));
    PrepareSpentProfile(game);
    // Both flags are false for a new player, so the first Saturday passes without a reset and
    // without changing them. Sunday's check then resets and sets both.
    EXPECT_FALSE(WeeklyAt(game, Date(2027, 1, 2, 11)));
    EXPECT_EQ(FlagsOf(game.world), (Flags{false, false}));
    EXPECT_TRUE(WeeklyAt(game, Date(2027, 1, 3)));
    EXPECT_EQ(FlagsOf(game.world), (Flags{true, true}));
}

TEST(WeeklyCheck, SkippedSaturdaysStillResetOncePerWeek) {
    TestWorld game;
    PrepareSpentProfile(game);
    game.world.SetSavesUpDateTime(Date(2027, 1, 1)); // Friday
    game.world.PlayerData().SetIsUnlockWeeklyReset(true);
    game.world.PlayerData().SetHasWeeklyReset(true);

    EXPECT_TRUE(WeeklyAt(game, Date(2027, 1, 4)));  // Monday: Saturday 2 January lay between
    EXPECT_FALSE(WeeklyAt(game, Date(2027, 1, 5))); // Tuesday
    EXPECT_EQ(FlagsOf(game.world), (Flags{true, true}));
    // The flags are both true here, just as they were before Monday's reset, yet nothing resets:
    // no Saturday lies between 5 and 8 January. The next check, on the 11th, has Saturday the 9th
    // behind it.
    EXPECT_FALSE(WeeklyAt(game, Date(2027, 1, 8))); // Friday
    EXPECT_TRUE(WeeklyAt(game, Date(2027, 1, 11))); // Monday after Saturday 9 January
}

TEST(WeeklyCheck, LongAbsenceAcrossAMonthEndResetsOnce) {
    TestWorld game;
    PrepareSpentProfile(game);
    game.world.SetSavesUpDateTime(Date(2027, 1, 27)); // Wednesday
    game.world.PlayerData().SetIsUnlockWeeklyReset(true);
    game.world.PlayerData().SetHasWeeklyReset(true);
    auto log = engine::LogCapture::Start();
    // The Saturdays passed are 30 January, 6 and 13 February, but they give one reset, not three.
    // The start and end are both Wednesdays and the day number falls from 27 to 17, so neither
    // weekday nor day number alone shows the gap.
    EXPECT_TRUE(WeeklyAt(game, Date(2027, 2, 17))); // three Saturdays later
    EXPECT_FALSE(WeeklyAt(game, Date(2027, 2, 17, 18)));
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "每周重置！"), 1);
}

} // namespace
