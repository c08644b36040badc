// The tech windows and the hero shop on the real game scene: the battle page under the page manager, a war
// of group 1 with its real run state and controllers, seed 7; tips and sounds are watched.
#include "core/data/Config.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/messaging/ObjectBag.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/util/NumberText.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/stage/Stage.h"
#include "support/GameRun.h"
#include "support/PlayedSounds.h"
#include "support/TempFolder.h"
#include "ui/war/Page_War.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays the shops through real clicks on a started war. Each test sets coins, offers or tech
// levels straight on the run state, clicks, and then compares the tips, the texts, the state and
// the sounds. The setup leaves the war in its preparation with no tips or sounds recorded, so the
// tests can compare whole lists.
class WarShopsTest : public ::testing::Test {
protected:
    // Must precede the run, which is built from this folder's path.
    engine::testing_support::TempFolder data;
    engine::testing_support::GameRun run{data.Path(), 7};
    std::vector<int> tips;

    void SetUp() override {
        run.StartUntilUsable();
        Game::GetController<MainController>().StartWar(1, [this] { run.Pages().ToPageWar(); });
        run.engine.RunUntil([this] { return !ui().IsActive("page_networkRequest"); }, 600);
        ASSERT_TRUE(ui().IsActive("page_war"));
        // Registered after the war has started, so tips from the start are not in the list. The
        // first value in the event's bag is the tip's id.
        Game::RegEvent(GameEvents::showTips,
                       [this](const AOT::Utls::ObjectBag& bag) { tips.push_back(bag.Get<int>(0)); });
        // Empties the sounds of the start-up, leaving each test with its own.
        Played();
    }

    engine::UiDriver& ui() { return *run.driver; }
    Page_War& Page() { return run.Pages().PageWar(); }
    Stage& TheStage() { return Game::World().Stage(); }
    static std::string Path(const std::string& path) { return "page_war/" + path; }
    // Builds the path of a child in the i-th list item: window view_buyHeroWin, item
    // prefab_pubCard, 1 and btn_buy give "page_war/view_buyHeroWin//prefab_pubCard[1]/btn_buy".
    std::string Item(const std::string& window, const char* item, int i, const std::string& child) {
        return Path(window + "//" + item + "[" + std::to_string(i) + "]/" + child);
    }
    // The shown items of a list, as the player sees them.
    int Count(const std::string& window, const char* item) {
        int n = 0;
        // Counts upward until an index is missing, so the result is also the first free index.
        while (ui().Exists(Path(window + "//" + item + "[" + std::to_string(n) + "]")))
            ++n;
        return n;
    }
    std::vector<std::string> Texts(const std::string& window, const char* item, const std::string& child) {
        std::vector<std::string> texts;
        for (int i = 0; i < Count(window, item); ++i)
            texts.push_back(ui().ReadText(Item(window, item, i, child)));
        return texts;
    }
    std::vector<std::string> Played() { return engine::testing_support::TakePlayedSounds(run.engine); }
    // A reference to the count itself. Assigning through it changes the purse without the
    // manager's methods, so the assignment announces nothing to the HUD.
    int& Coins() { return TheStage().StageCoinManager.CoinCount; }
    std::string Name(int heroId) { return PubCard::FromId(heroId).HeroBaseInfo.Name; }
};

TEST_F(WarShopsTest, BuyingOneOfTwoEqualOffersLeavesTheOtherInItsPlace) {
    const int a = TheStage().PubCardManager.PubCardList.at(0).HeroId();
    // Takes the second offer's hero, or the third's when the second is the same as a.
    const int b = TheStage().PubCardManager.PubCardList.at(1).HeroId() != a
                      ? TheStage().PubCardManager.PubCardList.at(1).HeroId()
                      : TheStage().PubCardManager.PubCardList.at(2).HeroId();
    // The list is replaced in place, so the event after it is needed for the shop to learn of the
    // new offers.
    TheStage().PubCardManager.PubCardList = {PubCard::FromId(a), PubCard::FromId(a), PubCard::FromId(b)};
    Game::SendEvent(GameEvents::Stage_PubCardList_Set);
    Page().ShowBuyHeroWin();
    ui().RunFrames(1);
    EXPECT_EQ(Texts("view_buyHeroWin", "prefab_pubCard", "text_cardName"),
              (std::vector<std::string>{Name(a), Name(a), Name(b)}));
    const int price = PubCard::FromId(a).HeroBaseInfo.Price;
    EXPECT_EQ(ui().ReadText(Item("view_buyHeroWin", "prefab_pubCard", 1, "text_price")),
              engine::FormatInt(price));

    // One coin below the price is the closest refusal; it must give the coin tip and leave the
    // three offers alone.
    Coins() = price - 1;
    ui().Click(Item("view_buyHeroWin", "prefab_pubCard", 1, "btn_buy"));
    EXPECT_EQ(tips, std::vector<int>{24});
    EXPECT_EQ(Count("view_buyHeroWin", "prefab_pubCard"), 3) << "short: the offers stay";

    tips.clear();
    // Five coins over the price, so exactly 5 must be left if the price is taken once.
    Coins() = price + 5;
    const std::size_t roster = TheStage().StageHeroManager.StageHeroList().size();
    ui().Click(Item("view_buyHeroWin", "prefab_pubCard", 1, "btn_buy"));
    EXPECT_EQ(tips, std::vector<int>{30});
    EXPECT_EQ(Coins(), 5);
    // Starting from a, a, b, one a must remain in front of b. Removing by hero and not by a single
    // offer would leave b alone.
    EXPECT_EQ(Texts("view_buyHeroWin", "prefab_pubCard", "text_cardName"),
              (std::vector<std::string>{Name(a), Name(b)}));
    EXPECT_NE(TheStage().StageHeroManager.GetStageHero(a), nullptr);
    // At least, not more than: the check also accepts a purchase that adds no new entry to the
    // roster.
    EXPECT_GE(TheStage().StageHeroManager.StageHeroList().size(), roster);
    // Only the first sound is checked, so others may follow the click.
    EXPECT_EQ(Played().front(), "Click");
}

TEST_F(WarShopsTest, TheShopsRedrawCostsTwoCoinsAndItsCloseButtonIsSilent) {
    Page().ShowBuyHeroWin();
    ui().RunFrames(1);
    // One coin is one short of the redraw's cost of two: the offers must stay as they were, though
    // the button still clicks.
    Coins() = 1;
    const auto before = Texts("view_buyHeroWin", "prefab_pubCard", "text_cardName");
    ui().Click(Path("view_buyHeroWin/btn_reset"));
    EXPECT_EQ(tips, std::vector<int>{24});
    EXPECT_EQ(Texts("view_buyHeroWin", "prefab_pubCard", "text_cardName"), before);
    EXPECT_EQ(Played(), std::vector<std::string>{"Click"});

    tips.clear();
    Coins() = 10;
    ui().Click(Path("view_buyHeroWin/btn_reset"));
    EXPECT_EQ(tips, std::vector<int>{5});
    // 10 - 2 = 8, so the redraw is charged once.
    EXPECT_EQ(Coins(), 8);
    // The number of offers is checked and not their names, since a redraw could draw the same
    // heroes again.
    EXPECT_EQ(Count("view_buyHeroWin", "prefab_pubCard"), 3);
    // Drops the redraw's sounds, so the silence checked below is the close button's own.
    Played();
    ui().Click(Path("view_buyHeroWin/btn_closeWin"));
    EXPECT_FALSE(ui().IsActiveSelf(Path("view_buyHeroWin")));
    EXPECT_TRUE(Played().empty());
}

TEST_F(WarShopsTest, AnUpgradeIsRefusedAtTheLimitAndWhenCoinsOrExperienceAreShort) {
    Page().ShowBuyTecWin();
    ui().RunFrames(1);
    // The first tech in the list is the one shown as item 0, which the clicks below press.
    StageTec& tec = *TheStage().StageTecManager.TecList().front();
    // In coins and exp, -1 means one short of the cost, and any other number is what is left over
    // after paying it. Each refused row fails on one condition alone, so its tip shows which check
    // answered.
    const struct {
        const char* what;
        int level, limit, coins, exp;
        int tip;
    } cases[] = {
        {"at the limit", 2, 2, 100000, 100000, 28},
        {"coins short", 0, 3, -1, 100000, 24},
        {"experience short", 0, 3, 100000, -1, 27},
        {"paid", 0, 3, 0, 0, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tips.clear();
        tec.Level = c.level;
        // Applied after the level and before the costs are read, so that the tech's values belong
        // to the level set by hand.
        tec.SetEffect();
        tec.LevelLimit = c.limit;
        const int coinCost = tec.GetCostCoinNow(), expCost = tec.GetCostExpNow();
        // For a cost of 50, -1 gives 49 coins, 0 gives 50 and 100000 gives 100050. The paid row
        // uses 0 for both, which shows that the exact amount is enough.
        Coins() = c.coins < 0 ? coinCost - 1 : coinCost + c.coins;
        TheStage().StageExpManager.Exp = c.exp < 0 ? expCost - 1 : expCost + c.exp;
        Game::SendEvent(GameEvents::Stage_TecManager_TecList_Update); // the items show the set level
        ui().Click(Item("view_upgradeTecWin", "prefab_tec", 0, "btn_up"));
        EXPECT_EQ(tips, std::vector<int>{c.tip});
        // Tip 29 marks the paid row, the one case in which the level may rise; the refused rows
        // must keep theirs.
        EXPECT_EQ(tec.Level, c.level + (c.tip == 29 ? 1 : 0));
        EXPECT_EQ(ui().ReadText(Item("view_upgradeTecWin", "prefab_tec", 0, "text_level")),
                  engine::FormatInt(tec.Level));
    }
}

TEST_F(WarShopsTest, AnUpgradeItemShowsItsTechsLevelEffectsAndNextCosts) {
    StageTec& tec = *TheStage().StageTecManager.TecList().front();
    tec.Level = 3;
    // Brings the effects and costs up to date with the level written just above; the texts are
    // compared with these fields.
    tec.SetEffect();
    // Sent before the window is opened, so the items must be right when it is first shown.
    Game::SendEvent(GameEvents::Stage_TecManager_TecList_Update);
    Page().ShowBuyTecWin();
    ui().RunFrames(1);
    // One item for each tech in the run. A wrong count stops the test before it reads an item that
    // may not exist.
    ASSERT_EQ(Count("view_upgradeTecWin", "prefab_tec"),
              static_cast<int>(TheStage().StageTecManager.TecList().size()));
    const std::pair<const char*, std::string> texts[] = {
        {"text_title", tec.TecBaseInfo.Title},
        {"text_level", "3"},
        {"text_levelLimit", engine::FormatInt(tec.LevelLimit)},
        {"text_info", tec.TecBaseInfo.Info},
        {"text_effectA", engine::FormatInt(tec.TecEffectA)},
        {"text_effectB", engine::FormatInt(tec.TecEffectB)},
        {"text_costCoin", engine::FormatInt(tec.CostCoinNow)},
        {"text_costExp", engine::FormatInt(tec.CostExpNow)},
    };
    for (const auto& [child, text] : texts)
        EXPECT_EQ(ui().ReadText(Item("view_upgradeTecWin", "prefab_tec", 0, child)), text) << child;
}

TEST_F(WarShopsTest, TheTechStoreOffersThreeDrawsThatMayRepeatAndClosesOnAnUnlock) {
    // One tech left to unlock: the three draws are all of it.
    std::vector<int> left = TheStage().StageTecManager.UnlockTecIdList();
    // At least two are needed: one to stay locked for the store and another for the loop to
    // unlock.
    ASSERT_GE(left.size(), 2u);
    const int last = left.back();
    left.pop_back();
    for (int id : left)
        if (TheStage().StageTecManager.CanUnlock(id))
            TheStage().StageTecManager.UnlockTec(id);
    // Counted after the loop, so the purchase below must add exactly one to it.
    const std::size_t techs = TheStage().StageTecManager.TecList().size();
    Game::SendEvent(GameEvents::Stage_ShowTecStore);
    ui().RunFrames(1);
    EXPECT_TRUE(ui().IsActiveSelf(Path("view_upgradeTecWin")));
    EXPECT_TRUE(ui().IsActiveSelf(Path("view_unlockTecWin")));
    // With a single candidate, the three draws must show the same title, which also proves that
    // draws may repeat.
    const std::string title =
        ui().ReadText(Item("view_unlockTecWin", "view_unlockTecPrefab", 0, "text_title"));
    EXPECT_EQ(Texts("view_unlockTecWin", "view_unlockTecPrefab", "text_title"),
              (std::vector<std::string>{title, title, title}));
    EXPECT_EQ(ui().ReadText(Path("view_unlockTecWin/text_resetCost")),
              engine::FormatInt(Game::Config().ResetTecCost));

    // A redraw one coin short: tip 24, the same candidates.
    Coins() = Game::Config().ResetTecCost - 1;
    ui().Click(Path("view_unlockTecWin/btn_reset"));
    EXPECT_EQ(tips, std::vector<int>{24});
    EXPECT_EQ(Count("view_unlockTecWin", "view_unlockTecPrefab"), 3);

    tips.clear();
    Played();
    // Any of the three items would unlock the same tech; the middle one is pressed.
    ui().Click(Item("view_unlockTecWin", "view_unlockTecPrefab", 1, "btn_unLock"));
    EXPECT_FALSE(ui().IsActiveSelf(Path("view_unlockTecWin")));
    EXPECT_EQ(tips, std::vector<int>{33});
    EXPECT_EQ(Played().front(), "Click");
    // Fatal on a mismatch, because the next line takes the last tech to be the one just unlocked.
    ASSERT_EQ(TheStage().StageTecManager.TecList().size(), techs + 1);
    EXPECT_EQ(TheStage().StageTecManager.TecList().back()->TecBaseInfo.TecId, last);
    EXPECT_EQ(Count("view_upgradeTecWin", "prefab_tec"), static_cast<int>(techs + 1));

    // Nothing left: the store opens the upgrade window alone.
    Page().ShowBuyTecWin();
    // Opened and closed first, so the window is down before the event and finding it active
    // afterwards is the event's doing.
    ui().Click(Path("view_upgradeTecWin/btn_closeWin"));
    Game::SendEvent(GameEvents::Stage_ShowTecStore);
    EXPECT_TRUE(ui().IsActiveSelf(Path("view_upgradeTecWin")));
    EXPECT_FALSE(ui().IsActiveSelf(Path("view_unlockTecWin")));
    // The list must be empty too, with no items left over from the earlier draw.
    EXPECT_EQ(Count("view_unlockTecWin", "view_unlockTecPrefab"), 0);
}

} // namespace
