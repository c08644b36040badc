// The page manager on the real start-up: pages shown at start, tab switches and what a hide does, the way
// to and back from a war, the help page and the top bar.
#include "ui/UIManager.h"
#include "core/assets/AudioManager.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/GameObject.h"
#include "engine/ui/Text.h"
#include "profile/chests/RewardTally.h"
#include "profile/wealth/WealthYuQue.h"
#include "profile/wealth/WealthYuanBao.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "ui/MenuFixture.h"
#include "ui/hero/Page_Hero.h"
#include "ui/war/Page_War.h"

namespace {

using UIManagerTest = MenuTest;

// The five pages that share the middle of the screen. The tab test walks this whole list after a
// press, so a page missing here could stay open unnoticed.
const char* const kTabPages[] = {"page_chest", "page_hero", "page_main", "page_rank", "page_setting"};

TEST_F(UIManagerTest, TheMainPageAndBothBarsAreShownAtStartBelowNoCover) {
    // The flag is the state expected right after start-up, before any click. The tip page counts
    // as shown although no tip has been sent: it is the box inside it that comes and goes.
    const std::pair<const char*, bool> screens[] = {
        {"page_main", true},
        {"page_hero", false},
        {"page_chest", false},
        {"page_rank", false},
        {"page_setting", false},
        {"page_war", false},
        {"ui_top", true},
        {"ui_bottom", true},
        {"window_reward", false},
        {"page_help", false},
        {"page_platformLogin", false},
        {"page_pullSaves", false},
        {"page_networkRequest", false},
        {"page_networkRequestFailed", false},
        {"page_tips", true},
    };
    for (const auto& [screen, shown] : screens)
        EXPECT_EQ(Shown(screen), shown) << screen;
}

TEST_F(UIManagerTest, EachTabShowsItsPageAloneAndTheBarsStay) {
    const std::pair<const char*, const char*> tabs[] = {
        {"ui_bottom/btn_rank", "page_rank"}, {"ui_bottom/btn_chest", "page_chest"},
        {"ui_bottom/btn_hero", "page_hero"}, {"ui_bottom/btn_setting", "page_setting"},
        {"ui_bottom/btn_main", "page_main"},
    };
    // The presses run on one another without a reset, so a step also proves that the page of the
    // step before was closed. Main comes last because it is already open at the start, where a
    // press would prove nothing.
    for (const auto& [button, page] : tabs) {
        SCOPED_TRACE(button);
        Click(button);
        for (const char* tab : kTabPages)
            EXPECT_EQ(Shown(tab), std::string(tab) == page) << tab;
        EXPECT_TRUE(Shown("ui_top"));
        EXPECT_TRUE(Shown("ui_bottom"));
    }
    EXPECT_EQ(Read("page_rank/label_closed"), "暂未开放");
}

TEST_F(UIManagerTest, LeavingATabClearsTheChestChoiceAndTheMerchantAndClosesTheHeroWindowOnly) {
    Click("ui_bottom/btn_chest");
    Click("page_chest/btn_chest1");
    Click("page_chest/btn_merchant");
    EXPECT_TRUE(Shown("page_chest/img_cue1"));
    EXPECT_TRUE(Shown("page_chest/view_merchant"));
    Click("ui_bottom/btn_main");
    Click("ui_bottom/btn_chest");
    EXPECT_FALSE(Shown("page_chest/img_cue1"));
    EXPECT_FALSE(Shown("page_chest/view_merchant"));
    // Opening with no chest chosen answers with tip 3. This shows that the choice itself was
    // dropped on leaving and not just its mark.
    Click("page_chest/btn_OpenChest");
    EXPECT_EQ(LastTip(), 3);

    Click("ui_bottom/btn_hero");
    Click("page_hero//tra_group0/prefab_heroCard[0]/btn_heroCard");
    EXPECT_TRUE(Shown("page_hero/view_heroCardInfoWin"));
    // Opened directly while the hero window is up, so both are open when the tab is left. On
    // return the hero window is gone and this one is still there.
    run.Pages().PageHero().ShowTecInfo(0);
    Click("ui_bottom/btn_main");
    Click("ui_bottom/btn_hero");
    EXPECT_FALSE(Shown("page_hero/view_heroCardInfoWin"));
    EXPECT_TRUE(Shown("page_hero/view_tecCardInfoWin"));
}

TEST_F(UIManagerTest, AWarTakesTheWholeScreenAndItsReturnOpensTheRewardWindowWithTheWarTallyAndMenuMusic) {
    // Emptied first, so that the reward rows read below come from these two entries alone.
    Game::StageRewardCounter().Reset();
    Game::StageRewardCounter().AddStageChest(1, 2);
    Game::StageRewardCounter().AddStageChest(3, 1);
    run.Pages().ToPageWar();
    EXPECT_TRUE(Shown("page_war"));
    for (const char* hidden : {"page_main", "ui_top", "ui_bottom"})
        EXPECT_FALSE(Shown(hidden)) << hidden;

    // Silences the theme so that hearing it after the return proves the return started it again.
    Game::AudioManager().MainTheme->Stop();
    // The button clicked next sits in the defeat window, so the war has to be lost first.
    Game::SendEvent(GameEvents::War_Fail);
    Click("page_war/view_warDefeatWin/btn_returnToMain");
    EXPECT_FALSE(Shown("page_war"));
    for (const char* shown : {"page_main", "ui_top", "ui_bottom", "window_reward"})
        EXPECT_TRUE(Shown(shown)) << shown;
    EXPECT_TRUE(Game::AudioManager().MainTheme->IsPlaying());
    // A row is shown for what was gained: 2 of chest 1 and 1 of chest 3 give two rows with those
    // counts, and the rows of the kinds with nothing stay hidden.
    const std::string field = "window_reward/view_rewardField/obj_rows/";
    EXPECT_EQ(Read(field + "row_chest1/text_chest1"), "2");
    EXPECT_EQ(Read(field + "row_chest3/text_chest3"), "1");
    for (const char* row : {"row_yuanBao", "row_yuQue", "row_chest0", "row_chest2", "row_chest4"})
        EXPECT_FALSE(Shown(field + row)) << row;
}

TEST_F(UIManagerTest, TheHelpPageShowsThePicturesAskedForAndItsCloseHidesThemAll) {
    Click("page_main/btn_help");
    EXPECT_TRUE(Shown("page_help/help1"));
    // Asked for while the page is open: the third picture joins the first and does not replace it.
    run.Pages().ShowHelp3();
    EXPECT_TRUE(Shown("page_help/help1"));
    EXPECT_TRUE(Shown("page_help/help3"));
    Click("page_help/btn_close");
    EXPECT_FALSE(Shown("page_help"));
    // Reads the pictures' own flags, because with the page hidden a check through the parents
    // would be false for a picture left switched on too.
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(ui().IsActiveSelf("page_help/help" + std::to_string(i))) << i;
}

TEST_F(UIManagerTest, TheTopBarRedrawsEachBalanceOnItsOwnEventOnly) {
    EXPECT_EQ(Read("ui_top/view_wealth/text_YB"), "8000");
    EXPECT_EQ(Read("ui_top/view_wealth/text_YQ"), "1000");
    // A marker that a redraw would overwrite. It survives the first event, which turns 8000 into
    // 8005, and gives way to 1007 on the second, so neither balance redraws the other.
    ui().Find("ui_top/view_wealth/text_YQ").GetComponent<engine::Text>()->SetText("unchanged");
    Game::World().PlayerData().WealthYuanBao().AddYuanBao(5);
    EXPECT_EQ(Read("ui_top/view_wealth/text_YB"), "8005");
    EXPECT_EQ(Read("ui_top/view_wealth/text_YQ"), "unchanged");
    Game::World().PlayerData().WealthYuQue().AddYuQue(7);
    EXPECT_EQ(Read("ui_top/view_wealth/text_YQ"), "1007");
}

} // namespace
