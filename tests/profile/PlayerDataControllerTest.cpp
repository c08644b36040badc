/*
 * Checks the player's use cases: raising cards, opening chests, shopping, advert attempts and
 * plain changes. A use case first tests its conditions and may refuse, mostly with a tip;
 * otherwise it shows the network cover, runs its change in a transaction and drops the cover when
 * the completion arrives. The tests read the profile, the sent events and the number of
 * transactions. The transaction here answers at once, so results can be checked right after the
 * call.
 */
#include "profile/controller/PlayerDataController.h"

#include "core/utl/Json.h"
#include "engine/log/Log.h"
#include "profile/ProfileTestServices.h"
#include "profile/controller/IProfileTransaction.h"
#include "profile/world/PlayerDataSave.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The backup-and-push as the use cases rely on it: backup, the change at once, then a push that succeeds
// unless failPush is set; a failure restores the backup before the completion hears false.
class FakeTransaction final : public IProfileTransaction {
public:
    explicit FakeTransaction(World& world) : _world(world) {}

    void BackupAndPush(std::function<void()> change, std::function<void(bool)> completion) override {
        ++calls;
        // The whole profile is kept as text, so a restore also covers parts that the change was
        // not expected to touch.
        const std::string backup = _world.SerializePlayerData();
        bool ok = true;
        try {
            change();
            ok = !failPush;
        } catch (const std::exception& error) {
            // An exception in the change is logged and treated like a failed push, so it does not
            // reach the use case.
            engine::Log::Exception("FakeTransaction", error);
            ok = false;
        }
        if (!ok)
            _world.LoadPlayerData(*AOT::Utl::Json::Deserialize<PlayerDataSave>(backup));
        // Called once on either path, after the restore, so the completion sees the profile in its
        // final state.
        completion(ok);
    }

    // Counts started transactions. A refused use case must leave it at 0.
    int calls = 0;
    // Makes the push fail after the change has already run.
    bool failPush = false;

private:
    World& _world;
};

// A profile and a controller wired to one World. TestWorld is a base so that the world exists
// before transaction takes a reference to it, and the controller reaches both through functions.
struct ControllerGame : TestWorld {
    ControllerGame()
        : transaction(world), controller([this]() -> World& { return world; },
                                         [this]() -> IProfileTransaction& { return transaction; }) {
        // Starts with 1000 YuanBao, 100 YuQue, no chests, two uses of each group, and two offers:
        // goods 3 at full price and goods 4 at discount 9. The pair {0, 1} is no story attempt and
        // one advert attempt.
        world.LoadPlayerData(PlayerDataSave(1000, 100, IntArray(20, 0),
                                            {{101, 2, 10}, {102, 0, 0}, {201, 1, 0}, {301, 0, 0}},
                                            {{11, 1, 5}, {12, 0, 0}}, IntArray(15, 2), IntArray(15, 1),
                                            {{3, 10}, {4, 9}}, 0, true, true, {0, 1}, 1));
        services.sent.clear();
    }
    PlayerData& Profile() { return world.PlayerData(); }
    // Looks for the event whatever its payload, so a cover that was merely dropped counts as well.
    bool NetworkCoverShown() const {
        return std::any_of(services.sent.begin(), services.sent.end(),
                           [](const auto& e) { return e.name == "IsNetworkRequest"; });
    }

    FakeTransaction transaction;
    PlayerDataController controller;
};

// One refusal: the card's star and duplicates, the YuanBao held, the star limit in the config, and
// the number of the tip expected.
struct UpStarCase {
    const char* name;
    int star;
    int count;
    int yuanBao;
    int limit;
    int tip;
};

TEST(HeroCardUpStar, RefusalsChangeNothing) {
    // From star 2 the raise costs 6 duplicates and 300 YuanBao, so 5 duplicates or 250 YuanBao
    // fall just short. The third case lifts the limit to 10 so that the missing cost row, not the
    // limit, refuses.
    const UpStarCase cases[] = {
        {"at the star limit", 5, 20, 1000, 5, 9},         {"above the star limit", 6, 20, 1000, 5, 9},
        {"no cost row for the star", 5, 20, 1000, 10, 9}, {"too few duplicates", 2, 5, 1000, 5, 8},
        {"too little YuanBao", 2, 10, 250, 5, 0},
    };
    for (const UpStarCase& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerGame game;
        game.services.config.HeroCardStarLimit = c.limit;
        game.Profile().HeroCardManager().GetHeroCard(101)->Init(c.star, c.count);
        game.Profile().WealthYuanBao().SaveLoad(c.yuanBao);
        // Setting up the case may send events, which must not be taken for those of the use case.
        game.services.sent.clear();
        const std::string before = game.world.SerializePlayerData();

        game.controller.HeroCardUpStar(101);

        EXPECT_EQ(game.services.Tips(), std::vector<int>{c.tip});
        EXPECT_EQ(game.transaction.calls, 0);
        EXPECT_FALSE(game.NetworkCoverShown());
        // Comparing the serialized profile catches a change in any saved part, not just in the
        // card and the balance.
        EXPECT_EQ(game.world.SerializePlayerData(), before);
    }
}

TEST(HeroCardUpStar, PaysDuplicatesAndYuanBaoInsideTheTransaction) {
    ControllerGame game;
    // The YuanBao is exactly the price, which must be enough: 300 - 300 = 0. The duplicates go
    // from 10 to 4.
    game.Profile().HeroCardManager().GetHeroCard(101)->Init(2, 10);
    game.Profile().WealthYuanBao().SaveLoad(300);
    game.services.sent.clear();
    auto log = engine::LogCapture::Start();

    game.controller.HeroCardUpStar(101);

    const HeroCard* card = game.Profile().HeroCardManager().GetHeroCard(101);
    EXPECT_EQ(card->HeroCardStar(), 3);
    EXPECT_EQ(card->HeroCardCount(), 4);
    EXPECT_EQ(game.Profile().WealthYuanBao().YuanBao(), 0);
    EXPECT_EQ(game.transaction.calls, 1);
    // The cover goes up first and down last, with the payment, the raise, the sound and the tip
    // between them.
    const std::vector<std::string> expected = {"IsNetworkRequest",  "P_Wealth_YuanBao_Update",
                                               "P_HeroCard_Update", "P_HeroCardManager_Update",
                                               "sound:Encourage5",  "showTips",
                                               "IsNetworkRequest"};
    EXPECT_EQ(game.services.Names(), expected);
    EXPECT_EQ(game.services.sent.front().payload, "1");
    EXPECT_EQ(game.services.sent.back().payload, "0");
    EXPECT_EQ(game.services.Tips(), std::vector<int>{7});
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "存档成功"), 1);
}

TEST(TecCardUpLevel, RefusesWithItsTipsAndRaisesTheLevel) {
    {
        ControllerGame game;
        // One duplicate is held where level 1 needs two, so tip 11 refuses.
        game.Profile().TecCardManager().GetTecCard(11)->Init(1, 1);
        game.controller.TecCardUpLevel(11);
        EXPECT_EQ(game.services.Tips(), std::vector<int>{11});
    }
    {
        ControllerGame game;
        game.Profile().TecCardManager().GetTecCard(11)->Init(2, 9); // no cost row for level 2
        game.controller.TecCardUpLevel(11);
        EXPECT_EQ(game.services.Tips(), std::vector<int>{12});
    }
    {
        ControllerGame game;
        game.controller.TecCardUpLevel(11); // level 1, 5 duplicates: costs 2 and 200
        const TecCard* card = game.Profile().TecCardManager().GetTecCard(11);
        EXPECT_EQ(card->TecCardLevel(), 2);
        // The raise takes 2 of the 5 duplicates and 200 of the 1000 YuanBao, as the values here
        // and below show.
        EXPECT_EQ(card->TecCardCount(), 3);
        EXPECT_EQ(game.Profile().WealthYuanBao().YuanBao(), 800);
        EXPECT_EQ(game.services.Tips(), std::vector<int>{10});
    }
}

TEST(OpenChest, OpensOneOrUpToFive) {
    struct Case {
        int held;
        bool isOne;
        int left;
    };
    // Without isOne up to five chests are opened: 7 leaves 2 and 3 leaves none. With it, 7 leaves
    // 6.
    for (const Case c : {Case{7, false, 2}, Case{3, false, 0}, Case{7, true, 6}}) {
        SCOPED_TRACE(c.held);
        ControllerGame game;
        game.Profile().ChestManager().AddChest(2, c.held);
        game.controller.OpenChest(2, c.isOne);
        EXPECT_EQ(game.Profile().ChestManager().Chests()[2], c.left);
        // There is one reward entry per opened chest, so the three cases give 5, 3 and 1.
        EXPECT_EQ(game.Profile().ChestManager().ChestRewardDatas().size(),
                  static_cast<std::size_t>(c.held - c.left));
        EXPECT_EQ(game.services.Tips(), std::vector<int>{4});
    }
    ControllerGame empty;
    // With no chest held, the use case gives tip 2 and starts no transaction.
    empty.controller.OpenChest(2, false);
    EXPECT_EQ(empty.services.Tips(), std::vector<int>{2});
    EXPECT_EQ(empty.transaction.calls, 0);
}

TEST(ResetMerchant, PaysTheRefreshPriceForTenNewOffers) {
    ControllerGame game;
    // The first refresh of the day costs 10, so 5 YuQue are refused.
    game.Profile().WealthYuQue().SaveLoad(5);
    game.controller.ResetMerchant();
    EXPECT_EQ(game.services.Tips(), std::vector<int>{1});
    EXPECT_EQ(game.transaction.calls, 0);

    game.Profile().WealthYuQue().SaveLoad(100);
    game.services.sent.clear();
    game.controller.ResetMerchant();
    // The refresh takes 100 - 10 = 90 and raises the day's count, which moves the next price to
    // 20.
    EXPECT_EQ(game.Profile().WealthYuQue().YuQue(), 90);
    EXPECT_EQ(game.Profile().MerchantGoods().PlayerGoodsList().size(), 10u);
    EXPECT_EQ(game.Profile().MerchantTimes().Times(), 1);
    EXPECT_EQ(game.Profile().MerchantTimes().price(), 20);
    EXPECT_EQ(game.services.Tips(), std::vector<int>{5});
}

TEST(ResetMerchant, TheFirstUseAfterMidnightIsTestedAgainstTodaysPrice) {
    ControllerGame game;
    game.Profile().MerchantTimes().SaveLoad(5); // yesterday's price: 60
    // Thirty YuQue cover today's first price of 10 but not yesterday's 60. The refresh goes
    // through only if the new day is noticed before the price is tested.
    game.Profile().WealthYuQue().SaveLoad(30);
    game.services.clock.SetLocal(Date(2027, 1, 1, 0, 5));
    game.controller.ResetMerchant();
    EXPECT_EQ(game.Profile().WealthYuQue().YuQue(), 20);  // today's first refresh: 10
    EXPECT_EQ(game.Profile().MerchantTimes().Times(), 1); // not refunded by the push's check
    // The day was already handled by the use case, so a further check must not reset the count
    // again.
    game.world.DailyCheck();
    EXPECT_EQ(game.Profile().MerchantTimes().Times(), 1);
}

TEST(BuyGoods, GrantsByGoodsClassAndRemovesTheOffer) {
    ControllerGame game;
    const int before = game.Profile().GroupTimesManager().Get(2);
    // Goods are granted by their class: Ling goods add a use to a group, and hero goods below add
    // one duplicate. The offer leaves the list in the same transaction.
    game.controller.BuyGoods(MerchantOffer{3, 10, 100}); // Ling goods of group 2, 100 YuanBao
    EXPECT_EQ(game.Profile().GroupTimesManager().Get(2), before + 1);
    EXPECT_EQ(game.Profile().WealthYuanBao().YuanBao(), 900);
    EXPECT_EQ(game.Profile().MerchantGoods().PlayerGoodsList(), (std::vector<MerchantOffer>{{4, 9, 180}}));
    EXPECT_EQ(game.services.Tips(), std::vector<int>{6});

    game.services.sent.clear();
    game.controller.BuyGoods(MerchantOffer{4, 9, 180}); // hero 101: exactly one duplicate
    EXPECT_EQ(game.Profile().HeroCardManager().GetHeroCard(101)->HeroCardCount(), 11);
    // The price is the discounted one: 900 - 180 = 720.
    EXPECT_EQ(game.Profile().WealthYuanBao().YuanBao(), 720);
    EXPECT_TRUE(game.Profile().MerchantGoods().PlayerGoodsList().empty());
}

TEST(BuyGoods, RefusesOffersNotListedAndShortBalances) {
    ControllerGame game;
    game.controller.BuyGoods(MerchantOffer{4, 3, 60}); // listed at discount 9, not 3
    // An offer that is no longer listed is dropped silently, without a tip, unlike a balance that
    // is too low.
    EXPECT_TRUE(game.services.Tips().empty());
    EXPECT_EQ(game.transaction.calls, 0);

    // Goods 1 is listed twice so that the purchase further down can show that a single copy goes.
    game.Profile().MerchantGoods().SaveLoad({{1, 10}, {1, 10}, {2, 10}});
    game.Profile().WealthYuQue().SaveLoad(10);
    game.Profile().WealthYuanBao().SaveLoad(10);
    game.services.sent.clear();
    game.controller.BuyGoods(MerchantOffer{1, 10, 20});  // 20 YuQue
    game.controller.BuyGoods(MerchantOffer{2, 10, 300}); // 300 YuanBao
    // The tip follows the currency of the goods: 1 for too little YuQue, 0 for too little YuanBao.
    EXPECT_EQ(game.services.Tips(), (std::vector<int>{1, 0}));
    EXPECT_EQ(game.transaction.calls, 0);

    game.Profile().WealthYuQue().SaveLoad(20);
    game.controller.BuyGoods(MerchantOffer{1, 10, 20});
    // Paid in YuQue, so the YuanBao only grows: 10 + 500 = 510.
    EXPECT_EQ(game.Profile().WealthYuanBao().YuanBao(), 510); // the YuanBao goods grants 500
    EXPECT_EQ(game.Profile().MerchantGoods().PlayerGoodsList(),
              (std::vector<MerchantOffer>{{1, 10, 20}, {2, 10, 300}})); // only the first of the two left
}

TEST(AddTimesByAd, NeedsAnAdvertAttemptLeft) {
    ControllerGame game;
    // The profile starts with one advert attempt, which is exchanged for one story attempt.
    game.controller.AddTimesByAd();
    EXPECT_EQ(game.Profile().StoryStageTimes().Times(), 1);
    EXPECT_EQ(game.Profile().StoryStageTimes().AdTimes(), 0);
    EXPECT_EQ(game.services.Tips(), std::vector<int>{40});

    game.services.sent.clear();
    game.controller.AddTimesByAd();
    // The second call finds no advert attempt and ends before a transaction, without a tip.
    EXPECT_EQ(game.transaction.calls, 1);
    EXPECT_TRUE(game.services.Tips().empty());
    EXPECT_EQ(game.Profile().StoryStageTimes().Times(), 1);
}

TEST(ProfileUseCase, AFailedTransactionRestoresTheProfileAndDropsTheCover) {
    ControllerGame game;
    game.transaction.failPush = true;
    const std::string before = game.world.SerializePlayerData();
    auto log = engine::LogCapture::Start();
    game.controller.TecCardUpLevel(11);
    // The level, duplicates and YuanBao spent by the change are back as they were.
    EXPECT_EQ(game.world.SerializePlayerData(), before);
    EXPECT_EQ(game.services.Tips(), std::vector<int>{10}); // the change step's tip is already out
    // The cover must drop on failure too; otherwise it would stay up after the push has ended.
    EXPECT_EQ(game.services.sent.back().name, "IsNetworkRequest");
    EXPECT_EQ(game.services.sent.back().payload, "0");
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "存档失败"), 1);
}

TEST(ProfileUseCase, PlainChangesNeitherTestNorTransact) {
    ControllerGame game;
    game.Profile().StoryStageTimes().SaveLoad({2, 1});
    game.services.sent.clear();
    // These calls change the profile directly: group 1 goes from 2 uses to 1 and the story
    // attempts from 2 to 1, without a transaction or cover.
    game.controller.ReduceGroupTimes(1);
    game.controller.ReduceStoryTimes();
    EXPECT_EQ(game.Profile().GroupTimesManager().Get(1), 1);
    EXPECT_EQ(game.Profile().StoryStageTimes().Times(), 1);
    EXPECT_EQ(game.transaction.calls, 0);
    // The balance is 100, so 101 is refused with tip 1, while exactly 100 passes without a tip.
    EXPECT_FALSE(game.controller.JudgeYuque(101));
    EXPECT_TRUE(game.controller.JudgeYuque(100));
    EXPECT_EQ(game.services.Tips(), std::vector<int>{1});
}

} // namespace
