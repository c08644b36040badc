/*
 * Checks the player's actions as the two controllers carry them out. StageController spends the
 * run's coins and experience on techs, recalls, hero offers and store redraws, and collects
 * pickups; MainController skips or starts a war against the profile, with the change made inside a
 * transaction. Results are read from balances and from the journal of sent events, where the
 * number after showTips tells which outcome was reached. Because Sent empties the journal, a bare
 * call to it discards earlier events just before the action under test.
 */
#include "battle/pickups/Pickups.h"
#include "run/controllers/MainController.h"
#include "run/controllers/StageController.h"

#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "profile/chests/ChestManager.h"
#include "profile/wealth/GroupTimesManager.h"
#include "profile/wealth/StageRecordManager.h"
#include "profile/wealth/WealthYuQue.h"
#include "run/StageFixture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using run_test::FakeTransaction;

class RunUseCases : public run_test::StageFixture {
protected:
    PlayerData& profile() { return Game::World().PlayerData(); }
    // Taking out the whole balance first makes the result exact, whatever a new player's profile
    // starts with.
    void SetYuQue(int yuQue) {
        WealthYuQue& wallet = profile().WealthYuQue();
        wallet.SubYuQue(wallet.YuQue());
        wallet.AddYuQue(yuQue);
    }
    // Sums over all entries of the chest list, so a test can count granted chests without knowing
    // which kinds were drawn.
    int ProfileChests() {
        const auto& chests = profile().ChestManager().Chests();
        return std::accumulate(chests.begin(), chests.end(), 0);
    }
};

TEST_F(RunUseCases, ATechUpgradeTestsLimitCoinsAndExperienceInOrderAndPaysOnlyWhenAllPass) {
    struct Case {
        const char* name;
        bool atLimit, coins, exp;
        int tip;
    };
    // The first case is short of everything and still gets tip 28, which shows that the limit is
    // tested before the costs. The two short cases lack one resource each, so their tips tell
    // coins (24) from experience (27).
    const Case cases[] = {
        {"at the limit, everything short", true, false, false, 28},
        {"at the limit, enough of all", true, true, true, 28},
        {"coins short", false, false, true, 24},
        {"experience short", false, true, false, 27},
        {"all there", false, true, true, 29},
    };
    Listen({"showTips"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeginPlainRun();
        // Brings tech 14 back to level 0 after a case that has upgraded it.
        stage().StageTecManager.Reset();
        StageTec& tec = *stage().StageTecManager.GetTec(14);
        tec.LevelLimit = c.atLimit ? tec.Level : tec.Level + 1;
        // Either the exact cost or one less, so both sides of the boundary are covered: with a
        // cost of 10, 10 coins pass and 9 are refused.
        stage().StageCoinManager.CoinCount = tec.CostCoinNow + (c.coins ? 0 : -1);
        stage().StageExpManager.Exp = tec.CostExpNow + (c.exp ? 0 : -1);
        const int coins = stage().StageCoinManager.CoinCount;
        const int exp = stage().StageExpManager.Exp;
        // Copied before the upgrade, because tec is a reference and its current costs may change
        // with its level.
        const int cost = tec.CostCoinNow, expCost = tec.CostExpNow;
        Sent();
        stageController.UpGradeTec(tec);
        const auto sent = Sent();
        ASSERT_FALSE(sent.empty());
        // A successful upgrade may send other tips first, so 29 is looked for at the end; a
        // refusal is judged by its first tip. The prefix "showTips:" has 9 characters, so
        // substr(9) leaves the number.
        EXPECT_EQ(sent.back() == "showTips:29" ? 29 : std::stoi(sent.front().substr(9)), c.tip);
        const bool paid = c.tip == 29;
        EXPECT_EQ(stage().StageCoinManager.CoinCount, paid ? coins - cost : coins);
        EXPECT_EQ(stage().StageExpManager.Exp, paid ? exp - expCost : exp);
        EXPECT_EQ(stage().StageTecManager.GetTec(14)->Level, paid ? 1 : 0);
    }
}

TEST_F(RunUseCases, UnlockingTakesOnlyAnIdOfTheUnlockList) {
    BeginPlainRun();
    stage().StageTecManager.SetUnlockList(1);
    stage().StageTecManager.Reset();
    const std::size_t before = stage().StageTecManager.TecList().size();
    stageController.UnlockTec(0); // unlocked already
    stageController.UnlockTec(99999);
    EXPECT_EQ(stage().StageTecManager.TecList().size(), before);
    // The id is copied out of the list, since unlocking it also takes it off the candidates.
    const int candidate = stage().StageTecManager.UnlockTecIdList().front();
    stageController.UnlockTec(candidate);
    EXPECT_EQ(stage().StageTecManager.TecList().size(), before + 1);
    EXPECT_FALSE(stage().StageTecManager.CanUnlock(candidate));
}

TEST_F(RunUseCases, ARecallNeedsAFallenHeroAndTheCoins) {
    Listen({"showTips"});
    BeginPlainRun();
    stage().StageHeroManager.AddStageHeroList(102);
    StageHero& hero = *stage().StageHeroManager.GetStageHero(102);
    const int cost = Game::Config().StageHeroCallBackCost;
    // There are more than enough coins here, so only the hero's status can be the reason for the
    // refusal.
    stage().StageCoinManager.CoinCount = cost + 5;
    stageController.CallBackHero(hero); // not fallen: nothing paid
    EXPECT_EQ(stage().StageCoinManager.CoinCount, cost + 5);
    hero.SetStageCardStatus(StageCardStatus::Death);
    hero.ResetReviveRounds();
    const int rounds = hero.ReviveRounds;
    // One coin short: the fallen hero's countdown must stay as it was, and tip 24 is the only
    // message.
    stage().StageCoinManager.CoinCount = cost - 1;
    Sent();
    stageController.CallBackHero(hero);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"showTips:24"}));
    EXPECT_EQ(hero.ReviveRounds, rounds);
    // The exact cost is accepted, leaves 0 coins and shortens the countdown by one round.
    stage().StageCoinManager.CoinCount = cost;
    stageController.CallBackHero(hero);
    EXPECT_EQ(hero.ReviveRounds, rounds - 1);
    EXPECT_EQ(stage().StageCoinManager.CoinCount, 0);
    EXPECT_EQ(Sent().back(), "showTips:37");
}

TEST_F(RunUseCases, BuyingAHeroOfferCountsADuplicateAndTheOfferLeaves) {
    BeginPlainRun();
    stage().StageHeroManager.AddStageHeroList(102);
    stage().PubCardManager.PubCardList = {PubCard::FromId(102), PubCard::FromId(102)};
    stage().StageCoinManager.CoinCount = 100;
    // A copy, because the purchase removes the list element it is given, while the price and the
    // offer are still needed afterwards.
    const PubCard offer = stage().PubCardManager.PubCardList.front();
    stageController.TakePubCard(stage().PubCardManager.PubCardList.front());
    // The hero is already in the roster, so the purchase counts as a duplicate and adds no second
    // entry.
    EXPECT_EQ(stage().StageHeroManager.StageHeroList().size(), 1u);
    EXPECT_EQ(stage().PubCardManager.PubCardList.size(), 1u); // the other equal offer stays
    EXPECT_EQ(stage().StageCoinManager.CoinCount, 100 - offer.HeroBaseInfo.Price);
    stage().StageCoinManager.CoinCount = 0;
    // The copy still equals the offer left on sale, so the empty purse alone stops this purchase.
    stageController.TakePubCard(offer); // short: nothing changes
    EXPECT_EQ(stage().PubCardManager.PubCardList.size(), 1u);
}

TEST_F(RunUseCases, TheStoreRedrawsFreeWithoutATipAndKeepsItsOffersWhenThePaidRedrawIsShort) {
    Listen({"showTips"});
    BeginPlainRun();
    // One coin allows the free redraw but falls short of the paid one at 2.
    stage().StageCoinManager.CoinCount = 1;
    stageController.ResetEqStore(0);
    EXPECT_EQ(stage().EqStoreManager.EqStoreList.size(), 3u);
    EXPECT_TRUE(Sent().empty());
    // A copy of the offers, so that the refused redraw can be compared with what was on sale
    // before it.
    const auto offers = stage().EqStoreManager.EqStoreList;
    stageController.ResetEqStore(2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"showTips:24"}));
    EXPECT_EQ(stage().EqStoreManager.EqStoreList.size(), offers.size());
    EXPECT_TRUE(std::equal(offers.begin(), offers.end(), stage().EqStoreManager.EqStoreList.begin(),
                           [](const Equipment& a, const Equipment& b) { return a.EqId == b.EqId; }));
}

TEST_F(RunUseCases, ASkipGrantsBestStageOverThreePlusOneChestsOnceKept) {
    struct Case {
        int best, chests;
    };
    // Integer division gives best / 3 + 1 chests: 2 / 3 + 1 = 1, 5 / 3 + 1 = 2 and 27 / 3 + 1 =
    // 10.
    const Case cases[] = {{1, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {27, 10}};
    Listen({"showTips", "SkipWar", "IsNetworkRequest"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        // A new profile for each case, so that the best stage and the attempts do not carry over.
        Game::World().LoadNewPlayerData();
        profile().StageRecordManager().Update(1, c.best);
        const int before = ProfileChests();
        Sent();
        mainController.SkipWar(1, false);
        EXPECT_EQ(ProfileChests() - before, c.chests);
        // The counter must hold the chests of this skip alone, not a sum over the cases before it.
        const auto& tally = Game::SkipChestCounter().ChestRewardDatas().front().ChestCount;
        EXPECT_EQ(std::accumulate(tally.begin(), tally.end(), 0), c.chests);
        // The reward tip and the SkipWar event come after the request has ended, so a reward is
        // shown only once the change is kept.
        EXPECT_EQ(Sent(), (std::vector<std::string>{"IsNetworkRequest:1", "IsNetworkRequest:0", "showTips:14",
                                                    "SkipWar:"}));
    }
}

TEST_F(RunUseCases, SkipRefusalsChangeNothingAndAFailedPushShowsNoReward) {
    Listen({"showTips", "SkipWar", "IsNetworkRequest"});
    const int attempts = profile().GroupTimesManager().Get(1);
    // With no attempts left, both the skip and the start are refused with tip 13.
    for (int i = 0; i < attempts; ++i)
        profile().GroupTimesManager().Reduce(1);
    mainController.SkipWar(1, false);
    mainController.StartWar(1, nullptr);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"showTips:13", "showTips:13"}));

    // A new profile has its attempts again, so the next refusal can only come from the missing
    // yuque.
    Game::World().LoadNewPlayerData();
    SetYuQue(Game::Config().NoAdPaying - 1);
    mainController.SkipWar(1, true); // one short
    EXPECT_EQ(Sent(), (std::vector<std::string>{"showTips:1"}));
    mainController.SkipWar(99, false); // no such group: refused before anything
    mainController.StartWar(99, nullptr);
    EXPECT_TRUE(Sent().empty());
    // None of the refusals so far may have reached the transaction.
    EXPECT_EQ(transaction.calls, 0);

    SetYuQue(Game::Config().NoAdPaying);
    transaction.outcome = FakeTransaction::Outcome::Failed;
    mainController.SkipWar(1, true);
    // After a failed push the request indicator goes on and off, with no reward tip and no SkipWar
    // event.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"IsNetworkRequest:1", "IsNetworkRequest:0"}));
    transaction.outcome = FakeTransaction::Outcome::Saved;
    // The fake transaction does not undo the failed change, so a new profile is loaded before the
    // successful attempt.
    Game::World().LoadNewPlayerData();
    SetYuQue(Game::Config().NoAdPaying);
    mainController.SkipWar(1, true); // exactly the price
    EXPECT_EQ(profile().WealthYuQue().YuQue(), 0);
}

TEST_F(RunUseCases, APickupIsCollectedOnceAndAddsItsCoinsOrOpensTheStoryChest) {
    BeginPlainRun();
    enum class Kind { Coin, Wallet, Chest, Tomb };
    struct Case {
        const char* name;
        Kind kind;
        // Wallets and tombs give a random amount, so the check uses an inclusive range; a fixed
        // gain has both ends equal, like the coin's 2 and 2.
        int least, most; // coins gained
    };
    const Case cases[] = {{"a coin of 2", Kind::Coin, 2, 2},
                          {"a wallet", Kind::Wallet, 3, 4},
                          {"a chest", Kind::Chest, 0, 0},
                          {"a tomb", Kind::Tomb, 10, 19}};
    Listen({"showTips", "Stage_ItemChest_PickUp"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = engine.ActiveScene().Create(c.name);
        const int before = stage().StageCoinManager.CoinCount;
        Sent();
        switch (c.kind) {
        case Kind::Coin: {
            Coin& coin = object.AddComponent<Coin>();
            coin.SetCoinCount(2);
            // A pickup is entered in its manager's list before it is collected, as in the other
            // branches, so the count of 0 below proves that collecting takes it out again.
            stage().CoinManager.AddCoinList(coin);
            stageController.PickUpCoin(&coin);
            break;
        }
        case Kind::Wallet:
        case Kind::Chest: {
            Item& item = object.AddComponent<Item>();
            item.ItemTpye = c.kind == Kind::Chest ? ItemTpye::chest : ItemTpye::wallet;
            stage().ItemManager.AddList(item);
            stageController.PickUpItem(&item);
            break;
        }
        case Kind::Tomb: {
            Tomb& tomb = object.AddComponent<Tomb>();
            stage().TombManager.AddList(tomb);
            stageController.PickUpTomb(&tomb);
            break;
        }
        }
        const int gained = stage().StageCoinManager.CoinCount - before;
        EXPECT_GE(gained, c.least);
        EXPECT_LE(gained, c.most);
        EXPECT_TRUE(object.IsDestroyed());
        EXPECT_EQ(stage().CoinManager.Count() + stage().ItemManager.Count() + stage().TombManager.Count(), 0);
        // Exactly one event per pickup: the chest announces itself for opening, while the others
        // report their coins with tip 25.
        EXPECT_EQ(Sent(), (std::vector<std::string>{c.kind == Kind::Chest ? "Stage_ItemChest_PickUp:"
                                                                          : "showTips:25"}));
    }
    // What the wand hands over once its pickup is gone.
    stageController.PickUpCoin(nullptr);
    stageController.PickUpItem(nullptr);
    stageController.PickUpTomb(nullptr);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(RunUseCases, APickupAtTheCoinLimitIsCollectedAndItsCoinsAreLost) {
    BeginPlainRun();
    // With the purse already full, even the tomb's smallest gain of 10 has no room. The tomb is
    // still destroyed and unlisted, and tip 26 replaces 25.
    stage().StageCoinManager.CoinCount = stage().StageCoinManager.CoinLimit;
    Tomb& tomb = engine.ActiveScene().Create("Tomb").AddComponent<Tomb>();
    stage().TombManager.AddList(tomb);
    Listen({"showTips"});
    Sent();
    stageController.PickUpTomb(&tomb);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"showTips:26"}));
    EXPECT_EQ(stage().StageCoinManager.CoinCount, stage().StageCoinManager.CoinLimit);
    EXPECT_TRUE(tomb.Owner().IsDestroyed());
    EXPECT_EQ(stage().TombManager.Count(), 0);
}

} // namespace
