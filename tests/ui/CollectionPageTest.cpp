// The card collection: the grids' order and marks, and the card windows' fill and refill by id.
#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/util/NumberText.h"
#include "profile/cards/HeroCard.h"
#include "profile/cards/HeroCardManager.h"
#include "profile/cards/TecCard.h"
#include "profile/cards/TecCardManager.h"
#include "profile/world/PlayerData.h"
#include "profile/world/PlayerDataSave.h"
#include "profile/world/World.h"
#include "ui/MenuFixture.h"
#include "ui/UIManager.h"
#include "ui/hero/Page_Hero.h"
#include "ui/hero/Prefab_HeroCard.h"
#include "ui/hero/View_CardGroup.h"
#include "ui/hero/View_HeroCardInfoWin.h"

#include <string>
#include <vector>

namespace {

// Cards are listed through the managers' groups but changed through a lookup by id, which gives
// the card that can be written. Grid items are addressed by position, so a card's path changes
// whenever the sorting moves it.
class CollectionPageTest : public MenuTest {
protected:
    // Fetched anew on each call, so a test that loads another profile midway goes on with the
    // current manager.
    HeroCardManager& Heroes() { return Game::World().PlayerData().HeroCardManager(); }
    TecCardManager& Tecs() { return Game::World().PlayerData().TecCardManager(); }
    // Every card of a hero group at star 0 with no duplicates, so the cards a test sets come first.
    void ClearGroup(int group) {
        // Init takes the star and the number of duplicates, in that order.
        for (const HeroCard& card : Heroes().Group(group))
            Heroes().GetHeroCard(card.HeroBaseInfo.HeroId)->Init(0, 0);
    }
    // The first card of the group with that quality.
    HeroCard& OfQuality(int group, int quality, int skip = 0) {
        // The skip count goes down only on a card of the right quality, because the comparison
        // before it short-circuits. With skip 1 the first match is passed over and the second
        // returned.
        for (const HeroCard& card : Heroes().Group(group))
            if (card.HeroBaseInfo.Quality == quality && skip-- == 0)
                return *Heroes().GetHeroCard(card.HeroBaseInfo.HeroId);
        throw std::logic_error("no hero of that quality in the group");
    }
    // The index is the card's place in the sorted grid, not its hero id.
    std::string HeroItem(int group, int i, const std::string& child) {
        return "page_hero//tra_group" + std::to_string(group) + "/prefab_heroCard[" + std::to_string(i) +
               "]/btn_heroCard/" + child;
    }
    std::string TecItem(int i, const std::string& child) {
        return "page_hero//tra_tec/prefab_tecCard[" + std::to_string(i) + "]/btn_tecCard/" + child;
    }
};

TEST_F(CollectionPageTest, HeroCardsGoByStarThenQualityAndTechCardsByLevelThenGroupThenId) {
    ClearGroup(1);
    // Stars 3, 3 and 4 go to qualities 4, 2 and 1. The star 4 card must lead in spite of the
    // lowest quality, and the tie at star 3 puts quality 4 before quality 2.
    OfQuality(1, 4).Init(3, 0);
    OfQuality(1, 2).Init(3, 0);
    OfQuality(1, 1).Init(4, 0);
    // Sent after all the stars are set, so the grid is read in its final order.
    Game::SendEvent(GameEvents::P_HeroCardManager_Update);
    EXPECT_EQ(Read(HeroItem(1, 0, "text_heroCardName")), OfQuality(1, 1).HeroBaseInfo.Name);
    EXPECT_EQ(Read(HeroItem(1, 1, "text_heroCardName")), OfQuality(1, 4).HeroBaseInfo.Name);
    EXPECT_EQ(Read(HeroItem(1, 2, "text_heroCardName")), OfQuality(1, 2).HeroBaseInfo.Name);
    // Sorting must neither lose nor repeat a card.
    EXPECT_EQ(run.Pages().PageHero().CardGroup().Group(1).List().size(), Heroes().Group(1).size());

    for (const TecCard& card : Tecs().TecCards())
        Tecs().GetTecCard(card.TecBaseInfo.TecId)->Init(0, 0);
    // Levels 2, 2, 5 in groups 1, 0, 3.
    Tecs().GetTecCard(31)->Init(2, 0);
    // Set after card 31 although it must come before it, so the order of the changes cannot pass
    // for the sorting.
    Tecs().GetTecCard(5)->Init(2, 0);
    Tecs().GetTecCard(91)->Init(5, 0);
    Game::SendEvent(GameEvents::P_TecCardManager_Update);
    // Card 91 leads with level 5. Cards 5 and 31 tie at level 2, so group 0 goes before group 1.
    // Card 0 is then the first of those left at level 0.
    const std::string expected[] = {
        Tecs().GetTecCard(91)->TecBaseInfo.Title, Tecs().GetTecCard(5)->TecBaseInfo.Title,
        Tecs().GetTecCard(31)->TecBaseInfo.Title, Tecs().GetTecCard(0)->TecBaseInfo.Title};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Read(TecItem(i, "text_title")), expected[i]) << i;
}

TEST_F(CollectionPageTest, TheLockShowsAtStarZeroAndTheUpgradableMarkWithinTheFixedBounds) {
    const UpStarDataSO& heroCosts = Game::ConfigSO().HeroCardUpStarDataSO;
    // The mark depends on the duplicates held against the cost at the current star: the exact cost
    // is enough, one less is not. Star 4 can still be marked, while at star 5 even 1000 duplicates
    // give no mark.
    const struct {
        int star;
        int count;
        bool lock;
        bool upgradable;
    } heroCases[] = {
        {0, heroCosts.GetCostCardNum(0), true, true},
        {0, heroCosts.GetCostCardNum(0) - 1, true, false},
        {4, heroCosts.GetCostCardNum(4), false, true},
        {5, 1000, false, false},
    };
    for (const auto& c : heroCases) {
        SCOPED_TRACE("star " + std::to_string(c.star) + " count " + std::to_string(c.count));
        // Reset for each case, so no star from the case before affects the order.
        ClearGroup(2);
        OfQuality(2, 1).Init(c.star, c.count);
        Game::SendEvent(GameEvents::P_HeroCardManager_Update);
        if (c.star == 0) // every card of the group is at star 0; find ours by name
            for (int i = 0;; ++i)
                if (Read(HeroItem(2, i, "text_heroCardName")) == OfQuality(2, 1).HeroBaseInfo.Name) {
                    // The test never clicks through to the hero page, so it asks for the mark's
                    // own active flag rather than whether it is shown.
                    EXPECT_TRUE(ui().IsActiveSelf(HeroItem(2, i, "img_lock")));
                    EXPECT_EQ(ui().IsActiveSelf(HeroItem(2, i, "img_upgradable")), c.upgradable);
                    break;
                }
        if (c.star > 0) {
            // The only card of the group above star 0 sorts first, so it is found at index 0.
            EXPECT_EQ(ui().IsActiveSelf(HeroItem(2, 0, "img_lock")), c.lock);
            EXPECT_EQ(ui().IsActiveSelf(HeroItem(2, 0, "img_upgradable")), c.upgradable);
            EXPECT_EQ(Read(HeroItem(2, 0, "text_heroStar")), engine::FormatInt(c.star));
        }
    }

    const UpStarDataSO& tecCosts = Game::ConfigSO().TecCardUpStarDataSO;
    // The same bounds for tech cards, one step apart: level 10 can still be marked if the cost is
    // met, level 11 cannot, however many duplicates there are.
    const struct {
        int level;
        int count;
        bool upgradable;
    } tecCases[] = {{10, tecCosts.GetCostCardNum(10), true},
                    {10, tecCosts.GetCostCardNum(10) - 1, false},
                    {11, 1000, false}};
    for (const auto& c : tecCases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Tecs().GetTecCard(0)->Init(c.level, c.count);
        Game::SendEvent(GameEvents::P_TecCardManager_Update);
        // Makes sure that card 0 really heads the grid before the marks at index 0 are taken for
        // its own.
        EXPECT_EQ(Read(TecItem(0, "text_title")), Tecs().GetTecCard(0)->TecBaseInfo.Title);
        EXPECT_FALSE(ui().IsActiveSelf(TecItem(0, "img_lock")));
        EXPECT_EQ(ui().IsActiveSelf(TecItem(0, "img_upgradable")), c.upgradable);
    }
}

TEST_F(CollectionPageTest, TheHeroWindowShowsTheCardsStatsAndTheNextStarsCosts) {
    Click("ui_bottom/btn_hero");
    Click("page_hero//tra_group0/prefab_heroCard[0]/btn_heroCard");
    ASSERT_TRUE(Shown("page_hero/view_heroCardInfoWin"));
    // Which card stands first depends on the sorting, so the window is asked for the id it was
    // opened with, and the expected texts come from that card.
    const std::optional<int> id = run.Pages().PageHero().HeroCardInfoWin().HeroId();
    ASSERT_TRUE(id);
    const HeroCard& card = *Heroes().GetHeroCard(*id);
    const std::string win = "page_hero/view_heroCardInfoWin/";
    EXPECT_EQ(Read(win + "view_baseInfo/text_heroCardName"), card.HeroBaseInfo.Name);
    EXPECT_EQ(Read(win + "view_baseInfo/text_star"), engine::FormatInt(card.HeroCardStar()));
    // The cost is looked up by the star the card has now, not by the one it would reach.
    EXPECT_EQ(Read(win + "view_baseInfo/text_numUpY"),
              engine::FormatInt(Game::ConfigSO().HeroCardUpStarDataSO.GetCostYuanBao(card.HeroCardStar())));
    EXPECT_EQ(Read(win + "view_stats/text_damageType"),
              card.CombatUnitData.DamageType == DamageType::Physical ? "物理" : "法术");
    // Formatted with FormatFloat, so a whole number is expected without a decimal part, as 10 and
    // not 10.0.
    EXPECT_EQ(Read(win + "view_stats/text_attackSpeed"),
              engine::FormatFloat(card.CombatUnitData.InitAttackSpeed));
    EXPECT_EQ(Read(win + "view_stats/text_radarRadius"),
              engine::FormatFloat(card.CombatUnitData.InitRadarRadius));
    EXPECT_FALSE(Read(win + "view_skillInfo/text_name5").empty());
    Click(win + "btn_exit");
    EXPECT_FALSE(Shown("page_hero/view_heroCardInfoWin"));
}

TEST_F(CollectionPageTest, BothDamageTypesReadInChineseAndTheFloatsInTheirShortestForm) {
    EXPECT_EQ(engine::FormatFloat(1.5f), "1.5");
    EXPECT_EQ(engine::FormatFloat(10.0f), "10");
    // Indexed by the damage type's number, 0 for physical and 1 for the other.
    bool seen[2] = {false, false};
    for (const HeroCard& card : Heroes().Group(0)) {
        const int type = static_cast<int>(card.CombatUnitData.DamageType);
        // Values above 1 would index past the array. A type already seen is skipped, so the window
        // is filled once for each of the two.
        if (type > 1 || seen[type])
            continue;
        seen[type] = true;
        // Opens the window by id, so the card's place in the grid does not matter.
        run.Pages().PageHero().ShowHeroCardInfo(card.HeroBaseInfo.HeroId);
        EXPECT_EQ(Read("page_hero/view_heroCardInfoWin/view_stats/text_damageType"),
                  type == 0 ? "物理" : "法术");
    }
    // Without this the test would pass even if the group had cards of one type only.
    EXPECT_TRUE(seen[0] && seen[1]) << "the shipped group 0 has both damage types";
}

TEST_F(CollectionPageTest, AWindowRefillsByTheKeptIdAfterAReloadAndDoesNothingWithNoCard) {
    // No card kept yet: a card event leaves the window as the template has it.
    Game::SendEvent(GameEvents::P_HeroCard_Update);
    EXPECT_EQ(Read("page_hero/view_heroCardInfoWin/view_baseInfo/text_star"), "");

    const int heroId = Heroes().Group(0).front().HeroBaseInfo.HeroId;
    run.Pages().PageHero().ShowHeroCardInfo(heroId);
    // The star is changed in a saved copy and loaded back, so the new value arrives with the
    // profile and not through the card the window was filled from.
    PlayerDataSave save = Game::World().PlayerData().ToPlayerDataSave();
    // In a saved row, the hero id comes first and the star second.
    for (auto& row : *save.heroCards)
        if (row[0] == heroId)
            row[1] = 3;
    Game::World().LoadPlayerData(save);
    // The window has to look its card up again by the kept id; card data held from before the load
    // would not give star 3.
    Game::SendEvent(GameEvents::P_HeroCard_Update);
    EXPECT_EQ(Read("page_hero/view_heroCardInfoWin/view_baseInfo/text_star"), "3");

    // Id 0 is a real tech card, so a kept id of zero must not be taken for no card.
    run.Pages().PageHero().ShowTecInfo(0);
    // Level 7 and 2 duplicates differ, so swapped texts would be noticed.
    Tecs().GetTecCard(0)->Init(7, 2);
    Game::SendEvent(GameEvents::P_TecCard_Update);
    EXPECT_EQ(Read("page_hero/view_tecCardInfoWin/view_baseInfo/text_level"), "7");
    EXPECT_EQ(Read("page_hero/view_tecCardInfoWin/view_baseInfo/text_numC"), "2");
}

} // namespace
