// What the player sees of the battle page in each state and window reached on the real game scene (a war of
// group 1, seed 7), checked as the menus are: buttons at least 120 square and on top at their centre, widgets
// on the screen, texts at least 32 high, in contrast, fitting as measured and not overlapping.
#include "app/PageScene.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/messaging/ObjectBag.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/controllers/StageController.h"
#include "run/roster/StageHero.h"
#include "run/stage/Stage.h"
#include "support/GameRun.h"
#include "support/ReadableChecks.h"
#include "support/TempFolder.h"
#include "ui/war/Page_War.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Walks the battle page through its states by clicking as a player would, and runs the readability
// checks in each one. States that are slow to reach by play are opened by sending their event or
// calling the stage directly. The order matters, since each click needs the window that the steps
// before it left on top.
class WarReadableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the game starts, so the menu actions are there when the pages come up.
        run.menuActions = MakeMenuActions(*run.services);
        run.StartUntilUsable();
        // Winning and losing are counted from their events, which lets the test wait for the event
        // itself and not for a guessed number of frames.
        Game::RegEvent(GameEvents::Battle_Win, [this](const AOT::Utls::ObjectBag&) { ++stagesWon; });
        Game::RegEvent(GameEvents::War_Fail, [this](const AOT::Utls::ObjectBag&) { ++warsLost; });
    }

    engine::UiDriver& ui() { return *run.driver; }
    Page_War& Page() { return run.Pages().PageWar(); }
    Stage& TheStage() { return Game::World().Stage(); }
    void Click(const std::string& path) { ui().Click("page_war/" + path); }
    // Checks the current screen under a readable state name; the views are the ones expected in
    // front, given without the page's prefix.
    void Check(const std::string& state, const std::vector<std::string>& views) {
        std::vector<std::string> front;
        for (const std::string& view : views)
            front.push_back("page_war/" + view);
        checks.Check(state, front);
    }
    void StartWar() {
        Game::GetController<MainController>().StartWar(1, [this] { run.Pages().ToPageWar(); });
        // The war's page opens behind a network request page, so the wait ends when that is gone,
        // within a limit of 600.
        run.engine.RunUntil([this] { return !ui().IsActive("page_networkRequest"); }, 600);
        // A fatal failure here leaves StartWar but not the test that called it; the test goes on
        // to its next line.
        ASSERT_TRUE(ui().IsActive("page_war"));
    }

    // Order matters: the run is built from the folder's path and the checks from the run's engine
    // and driver, so each must come after what it uses.
    engine::testing_support::TempFolder data;
    engine::testing_support::GameRun run{data.Path(), 7};
    engine::testing_support::ReadableChecks checks{run.engine, *run.driver};
    int stagesWon = 0;
    int warsLost = 0;
};

TEST_F(WarReadableTest, EveryStateAndWindowOfTheBattlePageIsUsableAndReadable) {
    StartWar();
    Check("preparation, the shop open", {"view_main", "view_prepare"});
    Click("view_prepare/btn_shoppingSwitch");
    Check("preparation, the shop collapsed", {"view_main", "view_prepare"});
    // Opens the shop again, because the next clicks go to the entries inside it.
    Click("view_prepare/btn_shoppingSwitch");

    Click("view_prepare/view_shoppingEntry/btn_buyHero");
    Check("hero shop", {"view_buyHeroWin"});
    Click("view_buyHeroWin/btn_closeWin");

    Click("view_prepare/view_shoppingEntry/btn_buyTec");
    Check("upgrade window", {"view_upgradeTecWin"});
    Click("view_upgradeTecWin/btn_closeWin");
    // The event opens two windows, with the unlock window above the upgrade window. After the
    // unlock below, the lower one is left in front and is checked as a state of its own.
    Game::SendEvent(GameEvents::Stage_ShowTecStore);
    ASSERT_TRUE(ui().IsActiveSelf("page_war/view_unlockTecWin"));
    Check("tech store: the unlock window over the upgrade window", {"view_unlockTecWin"});
    Click("view_unlockTecWin//view_unlockTecPrefab[0]/btn_unLock");
    Check("tech store: the upgrade window after an unlock", {"view_upgradeTecWin"});
    Click("view_upgradeTecWin/btn_closeWin");

    Click("view_prepare//prefab_stageHero[0]/btn_click");
    Check("card window", {"view_stageHeroCardInfoWin"});
    Click("view_stageHeroCardInfoWin/btn_closeWin");

    Game::SendEvent(GameEvents::Stage_ShowRankWin);
    Check("rank window", {"view_rankWin"});
    Click("view_rankWin/btn_closeWin");

    Game::SendEvent(GameEvents::Stage_ItemChest_PickUp);
    Check("story chest window", {"view_storyWin"});
    Click("view_storyWin/btn_exit");

    Click("view_prepare/view_battleStart/btn_battleStart");
    // Stops here if the battle did not start, since each state below depends on it.
    ASSERT_EQ(TheStage().Phase(), RunPhase::Battle);
    Check("battle, the start banner up", {"view_main", "view_playing", "view_startStage"});
    Click("view_main/btn_pause");
    Check("pause", {"view_pauseWin"});
    Click("view_pauseWin/btn_closeWin");
    // 240 frames are four seconds at 60 a second, enough to outlast the start banner's three, so
    // the battle is checked without it.
    run.engine.RunFrames(4 * 60);
    Check("battle", {"view_main", "view_playing"});

    // Wins directly and not by fighting; the finish view is checked once the win event has come.
    TheStage().WinBattle();
    run.engine.RunUntil([this] { return stagesWon > 0; }, 60);
    Check("finish view", {"view_main", "view_finishStage"});
    Click("view_main/btn_pause");
    // Leaving from the pause window loses the war, which is how the defeat window is reached
    // without the wall falling.
    Click("view_pauseWin/btn_exitWar");
    run.engine.RunUntil([this] { return warsLost > 0; }, 60);
    Check("defeat", {"view_warDefeatWin"});
    Click("view_warDefeatWin/btn_returnToMain");
    // The reward window stands outside page_war, so this click bypasses the helper that adds the
    // page's prefix.
    ui().Click("window_reward/btn_closeWin");

    // The first war ended in defeat, so the victory window gets a new one.
    StartWar();
    Game::SendEvent(GameEvents::War_Win);
    Check("victory", {"view_warVictoryWin"});
}

// The pick window over the card window, as a hero's level-up opens them, with one piece in the card window's
// list and the store's offers in the pick.
TEST_F(WarReadableTest, ALevelUpsTwoWindowsAreUsableAndReadable) {
    StartWar();
    StageHero& hero = *TheStage().StageHeroManager.StageHeroList().front();
    hero.AddEq(101);
    hero.AddEq(102);
    // The store is filled before the level-up, so the pick window has offers to show.
    Game::GetController<StageController>().ResetEqStore(0);
    // Calls the page's handler directly, without having to earn the level.
    Page().OnHeroUp(hero.HeroId());
    Check("pick over the card window", {"view_heroUpGradeWin"});
    // Choosing a piece closes the pick window and leaves the card window beneath it in front.
    Click("view_heroUpGradeWin//prefab_eq[0]/btn_select");
    Check("card window with its pieces", {"view_stageHeroCardInfoWin"});
}

} // namespace
