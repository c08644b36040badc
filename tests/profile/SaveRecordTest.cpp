/*
 * Checks how a profile is written to text, read back and loaded, and what happens to records that
 * do not fit. Most tests start from SampleRecord, load it into a World over test services, and
 * compare the serialized text, the record taken from the profile, or the events sent. The rule
 * behind them is that a load either applies as a whole or throws SaveRecordError and leaves the
 * profile as it was. Cards of unknown ids are the exception to refusal: they are dropped and the
 * rest loads.
 */
#include "profile/world/PlayerDataSave.h"

#include "core/utl/Json.h"
#include "engine/log/Log.h"
#include "profile/ProfileTestServices.h"
#include "profile/world/SaveRecordCheck.h"
#include "support/Files.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Parentheses pick the constructor taking a count and a value; braces would ask for a list of two
// numbers.
IntArray Zeros(std::size_t n) {
    return IntArray(n, 0);
}

// The record of the golden file: hero rows out of group order, a goods listed twice at two discounts, a
// zero YuanBao and refresh count and a false flag (all left out of the text).
PlayerDataSave SampleRecord() {
    IntArray chests = Zeros(20);
    chests[0] = 1;
    chests[2] = 2;
    IntArray groupTimes = Zeros(15);
    groupTimes[0] = 3;
    groupTimes[1] = 2;
    groupTimes[2] = 1;
    IntArray stageRecords = Zeros(15);
    stageRecords[0] = 4;
    stageRecords[1] = 1;
    stageRecords[2] = 7;
    // A hero row is id, star and duplicates; a goods row is goods id and discount. The price is
    // not part of the row and is worked out on loading.
    return PlayerDataSave(0, 250, chests, {{201, 1, 0}, {101, 2, 3}, {301, 0, 0}, {102, 0, 1}},
                          {{12, 2, 1}, {11, 1, 0}}, groupTimes, stageRecords, {{4, 9}, {4, 3}, {1, 10}}, 0,
                          true, false, {0, 3}, 2);
}

std::string Golden() {
    std::string golden = engine::testing_support::ReadFile(engine::testing_support::SourceDir().string() +
                                                           "/tests/profile/golden/save_record.json");
    // An editor may end the golden file with a newline that the serialized text lacks, so trailing
    // line ends of either style are cut before comparing.
    while (!golden.empty() && (golden.back() == '\n' || golden.back() == '\r'))
        golden.pop_back();
    return golden;
}

TEST(SaveRecord, TextMatchesTheGoldenFile) {
    TestWorld game;
    game.world.LoadPlayerData(SampleRecord());
    EXPECT_EQ(game.world.SerializePlayerData(), Golden());
}

TEST(SaveRecord, TextReadsBackToTheSameProfile) {
    TestWorld first;
    first.world.LoadPlayerData(SampleRecord());
    const std::string text = first.world.SerializePlayerData();

    // Zero values are left out of the text, so this round trip also relies on an absent number
    // reading back as 0, as YuanBao does here.
    const auto record = AOT::Utl::Json::Deserialize<PlayerDataSave>(text);
    ASSERT_TRUE(record.has_value());
    TestWorld second;
    second.world.LoadPlayerData(*record);
    EXPECT_EQ(second.world.PlayerData().ToPlayerDataSave(), first.world.PlayerData().ToPlayerDataSave());
    EXPECT_EQ(second.world.SerializePlayerData(), text);
    // Offers are values: the two offers of goods 4 keep their own discounts and prices.
    const auto& offers = second.world.PlayerData().MerchantGoods().PlayerGoodsList();
    // Stops the test on a wrong size, since the lines below index the list.
    ASSERT_EQ(offers.size(), 3u);
    // The price is base cost times discount over 10: a base of 200 gives 200 * 9 / 10 = 180 and
    // 200 * 3 / 10 = 60, and goods 1 at 20 with discount 10 keeps its full 20.
    EXPECT_EQ(offers[0], (MerchantOffer{4, 9, 180}));
    EXPECT_EQ(offers[1], (MerchantOffer{4, 3, 60}));
    EXPECT_EQ(offers[2], (MerchantOffer{1, 10, 20}));
}

TEST(SaveRecord, LoadAnnouncesEveryPartInRecordOrder) {
    TestWorld game;
    game.world.LoadPlayerData(SampleRecord());
    // The whole list is compared, so an extra, missing or repeated event fails as well as a wrong
    // order.
    const std::vector<std::string> expected = {"P_Wealth_YuanBao_Update",
                                               "P_Wealth_YuQue_Update",
                                               "P_ChestManager_Update",
                                               "P_HeroCardManager_Update",
                                               "P_TecCardManager_Update",
                                               "PlayerData_GroupManager_Update",
                                               "PlayerData_StageRecordManager_Update",
                                               "P_MerchantGoods_Update",
                                               "P_MerchantTimes_Update",
                                               "P_StoryStageTimesAd_Update",
                                               "P_StoryStageTimes_Update",
                                               "P_StoryStageId_Update"};
    EXPECT_EQ(game.services.Names(), expected);
    // No story attempt with advert attempts left: the advert offer is open.
    EXPECT_EQ(game.services.sent[9].payload, "1");
    EXPECT_EQ(game.world.PlayerData().MerchantTimes().price(), 10);
}

TEST(SaveRecord, EmptyCardListIsWrittenAsAnEmptyArray) {
    auto services = std::make_unique<ProfileTestServices>();
    // A tech that is in the table but not in the record is given a new card on load, so emptying
    // the record alone would not give an empty list. The table is cleared too, and the catalogue
    // rebuilt, before the World exists.
    services->configSO.TecDataSO.datas.clear();
    services->RebuildCatalogue();
    TestWorld game(std::move(services));
    PlayerDataSave record = SampleRecord();
    record.tecCards = IntGrid{};
    // Offers of unknown goods make a record invalid, so only goods 1 is kept; its row is in the
    // goods table whatever the tech table holds.
    record.goodsList = IntGrid{{1, 10}};
    game.world.LoadPlayerData(record);
    const std::string text = game.world.SerializePlayerData();
    EXPECT_NE(text.find("\"tecCards\":[]"), std::string::npos) << text;
    const auto back = AOT::Utl::Json::Deserialize<PlayerDataSave>(text);
    ASSERT_TRUE(back.has_value());
    // Holds only if the key was present: an empty array and an absent one are different values,
    // and a record with an absent array can be refused.
    EXPECT_EQ(back->tecCards, IntGrid{});
}

TEST(NewPlayer, GetsTheStartingProfile) {
    TestWorld game;
    game.world.LoadNewPlayerData();
    const PlayerDataSave save = game.world.PlayerData().ToPlayerDataSave();
    EXPECT_EQ(save.yuanBao, 8000);
    EXPECT_EQ(save.yuQue, 1000);
    IntArray chests = Zeros(20);
    // The remaining 16 of the 20 chest counts stay 0; the group arrays below likewise fill 3 of
    // their 15 entries.
    chests[0] = chests[1] = chests[2] = chests[3] = 5;
    EXPECT_EQ(save.chests, chests);
    EXPECT_EQ(save.heroCards, (IntGrid{{101, 1, 0}, {102, 0, 0}, {201, 1, 0}, {301, 0, 0}}));
    EXPECT_EQ(save.tecCards, (IntGrid{{11, 1, 0}, {12, 0, 0}}));
    IntArray groupTimes = Zeros(15);
    groupTimes[0] = groupTimes[1] = groupTimes[2] = 5;
    EXPECT_EQ(save.groupTimes, groupTimes);
    IntArray stageRecords = Zeros(15);
    stageRecords[0] = stageRecords[1] = stageRecords[2] = 1;
    EXPECT_EQ(save.stageRecords, stageRecords);
    EXPECT_EQ(save.merchantTimes, 0);
    EXPECT_FALSE(save.isUnlockWeeklyReset);
    EXPECT_FALSE(save.hasWeeklyReset);
    // The first number is the story attempts, the second the advert attempts.
    EXPECT_EQ(save.storyStageTimes, (IntArray{5, 10}));
    EXPECT_EQ(save.storyStageId, 1);

    const auto& offers = game.world.PlayerData().MerchantGoods().PlayerGoodsList();
    ASSERT_EQ(offers.size(), 10u);
    // Which goods come up depends on the pool's random source, so the loop checks the rule and not
    // the ids: discount 9 throughout and a price in whole numbers, for example 9 * 20 / 10 = 18
    // for goods 1.
    for (const MerchantOffer& offer : offers) {
        const Goods* goods = game.services.pool.FindGoods(offer.GoodsId);
        // Has to be an ASSERT, because the pointer is dereferenced two lines on.
        ASSERT_NE(goods, nullptr);
        EXPECT_EQ(offer.Discount, 9);
        EXPECT_EQ(offer.Cost, 9 * goods->BaseCost() / 10);
    }
}

TEST(SaveRecord, HeroesAndTechsMissingFromTheRecordGetANewPlayersCard) {
    TestWorld game;
    PlayerDataSave record = SampleRecord();
    record.heroCards = IntGrid{{101, 3, 2}};
    record.tecCards = IntGrid{{12, 4, 0}};
    game.world.LoadPlayerData(record);
    const PlayerDataSave save = game.world.PlayerData().ToPlayerDataSave();
    // Star and level of the added cards come from the design rows, so hero 201 gets 1 and hero 102
    // gets 0. Cards from the record come first and the added ones follow, which is why tech 12
    // stands before tech 11 below.
    EXPECT_EQ(save.heroCards, (IntGrid{{101, 3, 2}, {102, 0, 0}, {201, 1, 0}, {301, 0, 0}}));
    EXPECT_EQ(save.tecCards, (IntGrid{{12, 4, 0}, {11, 1, 0}}));
}

TEST(SaveRecord, CardsOfIdsMissingFromTheTablesAreDroppedWithAWarning) {
    TestWorld game;
    PlayerDataSave record = SampleRecord();
    // The unknown hero goes in at the front and the unknown tech at the back, so dropping a row is
    // tried at both ends of a list.
    record.heroCards->insert(record.heroCards->begin(), {999, 4, 1});
    record.tecCards->push_back({99, 2, 0});
    auto log = engine::LogCapture::Start();
    game.world.LoadPlayerData(record);
    const PlayerDataSave save = game.world.PlayerData().ToPlayerDataSave();
    for (const auto& row : *save.heroCards)
        EXPECT_NE(row[0], 999);
    for (const auto& row : *save.tecCards)
        EXPECT_NE(row[0], 99);
    EXPECT_EQ(save.yuanBao, SampleRecord().yuanBao) << "the rest of the record loads";
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "heroCards: 999"), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "tecCards: 99"), 1);
    // Dropping a card is a warning only; the error message is the one logged when a whole record
    // is refused.
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "存档格式不正确"), 0);
}

// breakIt changes one fresh copy of the sample record, which loads on its own, so the refusal can
// be put down to that change.
struct BrokenRecord {
    const char* name;
    std::function<void(PlayerDataSave&)> breakIt;
};

TEST(SaveRecord, BrokenRecordsLeaveTheProfileUnchanged) {
    const BrokenRecord cases[] = {
        {"no chests", [](PlayerDataSave& r) { r.chests.reset(); }},
        {"19 chests", [](PlayerDataSave& r) { r.chests->pop_back(); }},
        {"21 chests", [](PlayerDataSave& r) { r.chests->push_back(0); }},
        {"negative chests", [](PlayerDataSave& r) { (*r.chests)[3] = -1; }},
        {"no hero cards", [](PlayerDataSave& r) { r.heroCards.reset(); }},
        {"hero row of 2",
         [](PlayerDataSave& r) {
             (*r.heroCards)[1] = {101, 2};
         }},
        {"an unknown hero's row of 2",
         [](PlayerDataSave& r) {
             // An unknown id does not excuse a malformed row: with three numbers it would be
             // dropped, with two the record is refused.
             r.heroCards->push_back({999, 1});
         }},
        {"an unknown hero beside a broken known row",
         [](PlayerDataSave& r) {
             // This row alone would be dropped with a warning. The negative star in a known hero's
             // row must still refuse the record, so dropping one row may not cut the checks short.
             r.heroCards->push_back({999, 1, 0});
             (*r.heroCards)[0][1] = -1;
         }},
        {"hero listed twice",
         [](PlayerDataSave& r) {
             // Hero 101 is already in the sample, and the row is otherwise valid, so only the
             // repetition is at fault.
             r.heroCards->push_back({101, 1, 0});
         }},
        {"negative duplicates", [](PlayerDataSave& r) { (*r.heroCards)[0][2] = -4; }},
        {"tech row of 4", [](PlayerDataSave& r) { (*r.tecCards)[0].push_back(1); }},
        {"14 group times", [](PlayerDataSave& r) { r.groupTimes->pop_back(); }},
        {"negative group times", [](PlayerDataSave& r) { (*r.groupTimes)[0] = -1; }},
        {"no stage records", [](PlayerDataSave& r) { r.stageRecords.reset(); }},
        {"unknown goods",
         [](PlayerDataSave& r) {
             // Unlike an unknown card, unknown goods refuse the whole record. Discount 5 is
             // acceptable, which leaves the id as the only reason.
             r.goodsList->push_back({999, 5});
         }},
        {"discount 0", [](PlayerDataSave& r) { (*r.goodsList)[0][1] = 0; }},
        {"discount 11", [](PlayerDataSave& r) { (*r.goodsList)[0][1] = 11; }},
        {"goods row of 3", [](PlayerDataSave& r) { (*r.goodsList)[0].push_back(1); }},
        {"one story number", [](PlayerDataSave& r) { r.storyStageTimes = IntArray{2}; }},
        {"unknown story", [](PlayerDataSave& r) { r.storyStageId = 7; }},
        {"negative YuanBao", [](PlayerDataSave& r) { r.yuanBao = -5; }},
        {"negative YuQue", [](PlayerDataSave& r) { r.yuQue = -1; }},
        {"negative refreshes", [](PlayerDataSave& r) { r.merchantTimes = -1; }},
    };
    for (const BrokenRecord& broken : cases) {
        SCOPED_TRACE(broken.name);
        TestWorld game;
        game.world.LoadPlayerData(SampleRecord());
        const std::string before = game.world.SerializePlayerData();
        // Prices are not part of an offer's row in the record, so the offers are compared on their
        // own besides the text.
        const auto offersBefore = game.world.PlayerData().MerchantGoods().PlayerGoodsList();
        // Clears the events of the successful load, so the list shows only what the refused one
        // sends. It must stay empty, which means the record is checked before any part is changed
        // and announced.
        game.services.sent.clear();
        PlayerDataSave record = SampleRecord();
        broken.breakIt(record);
        // Capture starts after the good load, so the single error counted below belongs to the
        // refused one.
        auto log = engine::LogCapture::Start();

        EXPECT_THROW(game.world.LoadPlayerData(record), SaveRecordError);

        EXPECT_EQ(game.world.SerializePlayerData(), before);
        EXPECT_EQ(game.world.PlayerData().MerchantGoods().PlayerGoodsList(), offersBefore);
        EXPECT_TRUE(game.services.sent.empty());
        EXPECT_EQ(log->Count(engine::LogLevel::Error, "存档格式不正确"), 1);
    }
}

TEST(SaveRecord, MutatedTextsLoadWholeOrNotAtAll) {
    // The fixed seed makes the 300 rounds repeat exactly from run to run.
    engine::Random random(2027);
    const std::string golden = Golden();
    const std::string digits = "0123456789-,[]";
    int loaded = 0;
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        std::string text = golden;
        // Makes one to three edits. They overwrite and never insert, so the length stays the same,
        // and an edit may happen to write the character already there.
        for (int edits = 1 + random.Next(3); edits > 0; --edits) {
            const auto at = static_cast<std::size_t>(random.Next(static_cast<int>(text.size())));
            text[at] = digits[static_cast<std::size_t>(random.Next(static_cast<int>(digits.size())))];
        }
        const auto record = AOT::Utl::Json::Deserialize<PlayerDataSave>(text);
        // Text that no longer parses is skipped and counts as neither loaded nor refused.
        if (!record)
            continue;
        TestWorld game;
        game.world.LoadNewPlayerData();
        const std::string before = game.world.SerializePlayerData();
        // Only SaveRecordError is accepted as a refusal; another exception type would leave the
        // test body and fail it.
        try {
            game.world.LoadPlayerData(*record);
        } catch (const SaveRecordError&) {
            EXPECT_EQ(game.world.SerializePlayerData(), before) << text;
            ++refused;
            continue;
        }
        // If the load succeeds, the chest counts must be exactly those parsed, changed digits
        // included, and not repaired or partly kept.
        EXPECT_EQ(game.world.PlayerData().ToPlayerDataSave().chests, record->chests) << text;
        ++loaded;
    }
    // Without these two checks the test would pass even if all the edited texts failed to parse,
    // or all ended the same way.
    EXPECT_GT(loaded, 0); // both outcomes were exercised
    EXPECT_GT(refused, 0);
}

TEST(SaveRecord, AbsentKeysReadAsNoArrayAndDoNotLoad) {
    const auto record = AOT::Utl::Json::Deserialize<PlayerDataSave>(R"({"yuQue":5})");
    ASSERT_TRUE(record.has_value());
    // An absent number reads as 0 but an absent array as no value at all, and the missing arrays
    // are what make the load throw.
    EXPECT_EQ(record->yuanBao, 0);
    EXPECT_FALSE(record->chests.has_value());
    TestWorld game;
    EXPECT_THROW(game.world.LoadPlayerData(*record), SaveRecordError);
    // The record's YuQue of 5 is valid by itself, yet it must not reach the profile when the rest
    // is refused.
    EXPECT_EQ(game.world.PlayerData().WealthYuQue().YuQue(), 0);
}

} // namespace
