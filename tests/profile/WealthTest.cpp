/*
 * Drives the counters behind a player's wealth, stage times and story choice, and checks that a
 * valid change is applied and announced while an invalid one throws. ProfileTestServices supplies
 * the configuration and random numbers and records the events sent, so a test reads both the value
 * and the events after a call. Where loading comes first, sent is cleared so that the events of
 * the load don't blur the check.
 */
#include "profile/wealth/WealthYuanBao.h"

#include "engine/util/ScriptedRandom.h"
#include "profile/ProfileTestServices.h"
#include "profile/wealth/GroupTimesManager.h"
#include "profile/wealth/StageRecordManager.h"
#include "profile/wealth/StoryStageIdManager.h"
#include "profile/wealth/StoryStageTimes.h"
#include "profile/wealth/WealthYuQue.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

TEST(Wealth, AddsAndSubtractsWithAnEventEach) {
    ProfileTestServices services;
    WealthYuQue yuQue(services);
    yuQue.AddYuQue(30);
    yuQue.SubYuQue(30);
    EXPECT_EQ(yuQue.YuQue(), 0);
    EXPECT_EQ(services.Count("P_Wealth_YuQue_Update"), 2);
}

TEST(Wealth, RefusesNegativeAmountsOverflowAndDebt) {
    ProfileTestServices services;
    WealthYuanBao yuanBao(services);
    yuanBao.SaveLoad(30);
    services.sent.clear();

    EXPECT_THROW(yuanBao.AddYuanBao(-5), std::invalid_argument); // no subtraction through an add
    EXPECT_THROW(yuanBao.SubYuanBao(-5), std::invalid_argument); // no minting through a cost
    EXPECT_THROW(yuanBao.SubYuanBao(50), std::domain_error);     // 30 - 50 would be a debt
    // 30 + kMax doesn't fit an int, so the limit has to be tested before adding: signed overflow
    // is undefined behaviour.
    EXPECT_THROW(yuanBao.AddYuanBao(kMax), std::overflow_error);
    // Checked after all four refusals: a refused call must leave the balance at 30 and send
    // nothing.
    EXPECT_EQ(yuanBao.YuanBao(), 30);
    EXPECT_TRUE(services.sent.empty());

    // The largest amount that still fits on top of 30, which shows that the limit itself can be
    // reached.
    yuanBao.AddYuanBao(kMax - 30);
    EXPECT_EQ(yuanBao.YuanBao(), kMax);
}

TEST(GroupTimes, CountsPerGroupWithinOneToFifteen) {
    ProfileTestServices services;
    GroupTimesManager times(services);
    times.Reset();
    // The group comes first, then the amount. From the 3 that Reset gives, group 2 goes to 3 + 1 =
    // 4 and group 3 to 3 - 1 = 2, while groups 1 and 15 keep 3.
    times.Add(2, 1);
    times.Reduce(3);
    EXPECT_EQ(times.Get(1), 3);
    EXPECT_EQ(times.Get(2), 4);
    EXPECT_EQ(times.Get(3), 2);
    EXPECT_EQ(times.Get(15), 3);
    EXPECT_THROW(times.Get(0), std::out_of_range);
    EXPECT_THROW(times.Add(16, 1), std::out_of_range);
    EXPECT_THROW(times.Add(1, -1), std::invalid_argument);
    // Group 1 goes 3, 2, 1, 0; the fourth reduction throws and leaves it at 0.
    for (int i = 0; i < 3; ++i)
        times.Reduce(1);
    EXPECT_THROW(times.Reduce(1), std::domain_error);
    EXPECT_EQ(times.Get(1), 0);
}

TEST(StageRecord, KeepsTheBestAndAnnouncesEvenWithoutAChange) {
    ProfileTestServices services;
    StageRecordManager records(services);
    records.Update(2, 9);
    records.Update(2, 7);
    EXPECT_EQ(records.Get(2), 9);
    EXPECT_EQ(services.Count("PlayerData_StageRecordManager_Update"), 2);
    // A cleared record is 1, not 0.
    records.Reset();
    EXPECT_EQ(records.Get(2), 1);
    EXPECT_THROW(records.Update(16, 3), std::out_of_range);
}

TEST(StoryStageTimes, AdvertOfferFollowsTheAttempts) {
    ProfileTestServices services;
    StoryStageTimes times(services);
    // One play and three advert attempts.
    times.SaveLoad({1, 3});
    services.sent.clear();

    // The last play is used, 1 to 0, with attempts left, so the offer is sent as "1", ahead of the
    // times event.
    times.ReduceTimes();
    ASSERT_EQ(services.sent.size(), 2u);
    EXPECT_EQ(services.sent[0].name, "P_StoryStageTimesAd_Update");
    EXPECT_EQ(services.sent[0].payload, "1");
    EXPECT_EQ(services.sent[1].name, "P_StoryStageTimes_Update");

    services.sent.clear();
    // One attempt is exchanged for one play: attempts 3 to 2, plays 0 to 1. With a play in hand
    // the offer is withdrawn as "0".
    times.AddTimesByAd();
    EXPECT_EQ(times.Times(), 1);
    EXPECT_EQ(times.AdTimes(), 2);
    EXPECT_EQ(services.sent[0].payload, "0");

    // No plays alone doesn't make an offer: with no attempts left either, the payload is "0". The
    // events are read from the end because sent still holds the earlier ones.
    times.SaveLoad({0, 0});
    EXPECT_EQ(services.sent.back().name, "P_StoryStageTimes_Update");
    EXPECT_EQ(services.sent[services.sent.size() - 2].payload, "0");
    EXPECT_THROW(times.AddTimesByAd(), std::domain_error); // no advert attempt left
    EXPECT_THROW(times.ReduceTimes(), std::domain_error);
    EXPECT_EQ(times.Times(), 0);
}

TEST(StoryStageTimes, DailyResetDoesNotAnnounceTheAdvertOffer) {
    ProfileTestServices services;
    services.config.StoryTimesReset = 0;
    StoryStageTimes times(services);
    times.Reset();
    EXPECT_EQ(times.AdTimes(), 3);
    // The whole list is compared, so an advert event sent by Reset would fail here.
    EXPECT_EQ(services.Names(), std::vector<std::string>{"P_StoryStageTimes_Update"});
}

TEST(StoryStageId, DrawsAStoryTableWithANewGenerator) {
    // The scripted draw of 1 makes the outcome fixed: id 2.
    ProfileTestServices services(std::make_unique<engine::ScriptedRandom>(std::initializer_list<int>{1}));
    StoryStageIdManager story(services);
    story.Reset();
    EXPECT_EQ(story.StoryStageId(), 2);
    services.configSO.StoryStageManager.storyStageDataSOs.clear();
    EXPECT_THROW(story.Reset(), std::out_of_range);
}

} // namespace
