// The battle page on the real game scene: the shipped page_war template under the page manager, the real run
// state and controllers, seed 7; the rewarded video is recorded, the bus and the sounds are watched.
#include "app/GameScriptVerbs.h"
#include "app/PageScene.h"
#include "core/assets/AudioManager.h"
#include "core/data/DataTable.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/messaging/ObjectBag.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Time.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/world/World.h"
#include "run/controllers/MainController.h"
#include "run/controllers/StageController.h"
#include "run/controllers/StagePlayerSpawnController.h"
#include "run/stage/Stage.h"
#include "support/GameRun.h"
#include "support/PlayedSounds.h"
#include "support/TempFolder.h"
#include "ui/war/Page_War.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The page's views that exist on the template, each by its path under the screen.
const char* const kViews[] = {
    "view_main",           "view_prepare",
    "view_playing",        "view_startStage",
    "view_finishStage",    "view_bossComing",
    "view_pauseWin",       "view_warDefeatWin",
    "view_warVictoryWin",  "view_stageHeroCardInfoWin",
    "view_heroUpGradeWin", "view_upgradeTecWin",
    "view_unlockTecWin",   "view_rankWin",
    "view_storyWin",       "view_buyHeroWin",
};
// The open shop of the prepare bar.
const char* const kShop = "view_prepare/view_shoppingEntry";

// Drives the war page from outside through three doors: game events, direct calls on Page_War, and
// clicks by path. The checks read back view flags, texts, time scale, sounds and the run's phase.
// A typical test calls StartWar, then StartBattle if it needs a running battle, then acts and
// reads. Both helpers drain the sounds they cause, so a later Played() holds what came after them.
// Played() takes the recorded sounds away, so its result depends on when it was last called.
class PageWarTest : public ::testing::Test {
protected:
    // Declared before the run, which takes its path: members are built in this order and destroyed
    // in reverse, so the folder outlives the run.
    engine::testing_support::TempFolder data;
    engine::testing_support::GameRun run{data.Path(), 7};
    // Shared with the recording callback, which holds its own reference. The fixture destroys this
    // member before the run, so the callback still has a live list while the run is torn down.
    std::shared_ptr<std::vector<int>> videos = std::make_shared<std::vector<int>>();
    std::vector<std::string> bus;

    void SetUp() override {
        // The standard menu actions are kept apart from the rewarded video, and they are put on
        // the run before it starts.
        MenuActions actions = MakeMenuActions(*run.services);
        actions.playRewardVideoAd = [v = videos](int reward) { v->push_back(reward); };
        run.menuActions = actions;
        run.StartUntilUsable();
        Listen();
    }

    void Listen() {
        // The handler owns a string copy of the name, so it does not depend on the view used for
        // registering.
        for (std::string_view name : {GameEvents::War_Fail, GameEvents::War_Win, GameEvents::Battle_Win})
            Game::RegEvent(
                name, [this, text = std::string(name)](const AOT::Utls::ObjectBag&) { bus.push_back(text); });
    }

    engine::UiDriver& ui() { return *run.driver; }
    Page_War& Page() { return run.Pages().PageWar(); }
    // Looked up through the world on each call and not kept in the fixture, since one test loads
    // the scene again in the middle of its run.
    Stage& TheStage() { return Game::World().Stage(); }
    std::string Path(const std::string& view) { return "page_war/" + view; }
    // Reads the view's own flag and not whether it can be seen: a view under the hidden page still
    // reads as shown. The first test needs this, as it checks the built states before the page is
    // opened.
    bool Shown(const std::string& view) { return ui().IsActiveSelf(Path(view)); }
    std::string Read(const std::string& path) { return ui().ReadText(Path(path)); }
    void Click(const std::string& path) { ui().Click(Path(path)); }
    float TimeScale() { return run.engine.GetTime().Scale(); }
    // Game seconds at 60 frames a second (frozen while the time scale is 0).
    void Frames(double seconds) { run.engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    // Starts a war of group 1 through the run model, which shows the page; runs until the cover is down.
    void StartWar() {
        // The callback opens the page; the model does not do it itself. The cover
        // page_networkRequest must be gone before the tests go on.
        Game::GetController<MainController>().StartWar(1, [this] { run.Pages().ToPageWar(); });
        run.engine.RunUntil([this] { return !ui().IsActive("page_networkRequest"); }, 600);
        // A fatal assertion leaves this helper but not the test that called it, so the calling
        // test still runs its next lines after a failure here.
        ASSERT_TRUE(ui().IsActive("page_war"));
        ASSERT_EQ(TheStage().Phase(), RunPhase::Prepare);
        // Drops the sounds of the start, so a test's first sound check begins empty.
        Played();
    }
    // Starts the battle from the page, as the prepare bar's button does.
    void StartBattle() {
        // Calls the page's handler directly, so no button is pressed and the call needs no
        // pointer.
        Page().OnBattleStart();
        ASSERT_EQ(TheStage().Phase(), RunPhase::Battle);
        Played(); // the battle music
    }
    // The boss died: the stage is won and 0.1 s later "Battle_Win" shows the finish view.
    void WinStage() {
        TheStage().WinBattle();
        // Waits for the bus and not for a fixed time. On return the finish view has had its event
        // and its countdown is already under way.
        run.engine.RunUntil([this] { return Said("Battle_Win"); }, 60);
    }
    // Searches the whole history of the test, which the fixture does not clear. A wait for an
    // event that was already heard returns at once, so a test that needs a second one has to clear
    // the bus first.
    bool Said(const std::string& event) const {
        return std::find(bus.begin(), bus.end(), event) != bus.end();
    }
    // A snapshot of the listed views and the shop entry by their own flags. Tests copy it, alter
    // the entries they expect to change and compare the whole map, so a side effect on another
    // listed view fails too.
    std::map<std::string, bool> States() {
        std::map<std::string, bool> states;
        for (const char* view : kViews)
            states[view] = Shown(view);
        states[kShop] = Shown(kShop);
        return states;
    }
    std::vector<std::string> Played() { return engine::testing_support::TakePlayedSounds(run.engine); }
    int Coins() { return TheStage().StageCoinManager.CoinCount; }
    // Needs a roster with at least one hero, because front() on an empty list is undefined. Take
    // the id before a war is cleared.
    int FirstHeroId() { return TheStage().StageHeroManager.StageHeroList().front()->HeroId(); }
    // Takes the first monster with a name, whether or not it is a boss: the page is given just an
    // id, and the name makes the text check mean something. 0 says that none was found.
    int BossId() {
        for (const auto& [id, monster] : Game::DataTable().MonsterDatas)
            if (!monster.Name.empty())
                return id;
        return 0;
    }
};

TEST_F(PageWarTest, BuiltHiddenWithItsViewsInTheirBuiltStatesAndAWarStartResetsTheWindows) {
    // The page itself is hidden here while view_main below it reads true, which is why the own
    // flags are compared.
    EXPECT_FALSE(ui().IsActiveSelf("page_war"));
    std::map<std::string, bool> built = {
        {"view_main", true},
        {"view_prepare", true},
        {"view_playing", false},
        {"view_startStage", false},
        {"view_finishStage", false},
        {"view_bossComing", false},
        {"view_pauseWin", true},
        {"view_warDefeatWin", true},
        {"view_warVictoryWin", true},
        {"view_upgradeTecWin", false},
        {"view_unlockTecWin", false},
        {"view_rankWin", false},
        {"view_storyWin", false},
        {"view_buyHeroWin", false},
        {"view_stageHeroCardInfoWin", false},
        {"view_heroUpGradeWin", false},
    };
    built[kShop] = true;
    EXPECT_EQ(States(), built);

    StartWar();
    std::map<std::string, bool> shown = built;
    // The pause, defeat and victory windows are built active and the war start hides them. These
    // three entries are the whole difference between the built page and the opened one.
    shown["view_pauseWin"] = shown["view_warDefeatWin"] = shown["view_warVictoryWin"] = false;
    EXPECT_EQ(States(), shown);
    EXPECT_EQ(Read("view_main/text_stage"), "1");
    EXPECT_EQ(Read("view_main/view_battleInfo/text_coinCount"), engine::FormatInt(Coins()));
    // The text stands at 5 while its view is still hidden; a won stage shows 4 by the time its
    // event has been heard.
    EXPECT_EQ(Read("view_finishStage/text_countDown"), "5");
}

// Each of the page's events on a war in preparation: the views it shows or hides (every other keeps its
// state), the sounds, and what it did to the run.
TEST_F(PageWarTest, EachEventChangesItsViewsAndNothingElse) {
    StartWar();
    const int boss = BossId();
    // With id 0 the boss case below would name no monster, so the test stops here.
    ASSERT_NE(boss, 0);
    struct Case {
        const char* name;
        std::function<void()> before; // brings the page to the state the event acts on
        std::function<void()> send;
        std::map<std::string, bool> changes;
        std::vector<std::string> sounds;
    };
    // The inner lambda copies the string view and not its characters, so the event name must
    // outlive the table of cases.
    const auto send = [](std::string_view event) { return [event] { Game::SendEvent(event); }; };
    // An empty change list is a claim of its own: the two mode changes must leave the listed views
    // alone. The War_Win and War_Fail rows show just their windows; the run's phase is checked
    // below to stay in preparation.
    const Case cases[] = {
        {"to Playing", {}, [] { Game::SetGameMode(GameModes::Playing); }, {}, {}},
        {"to Finish", {}, [] { Game::SetGameMode(GameModes::Finish); }, {}, {}},
        {"War_Win", {}, send(GameEvents::War_Win), {{"view_warVictoryWin", true}}, {}},
        {"War_Fail", {}, send(GameEvents::War_Fail), {{"view_warDefeatWin", true}}, {}},
        {"War_Fail in the countdown",
         send(GameEvents::Battle_Win),
         send(GameEvents::War_Fail),
         {{"view_finishStage", false}, {"view_warDefeatWin", true}},
         {}},
        {"Battle_Win", {}, send(GameEvents::Battle_Win), {{"view_finishStage", true}}, {"FireWorks", "Wowo"}},
        {"Stage_ShowRankWin", {}, send(GameEvents::Stage_ShowRankWin), {{"view_rankWin", true}}, {}},
        {"Stage_ShowTecStore",
         {},
         send(GameEvents::Stage_ShowTecStore),
         {{"view_upgradeTecWin", true}, {"view_unlockTecWin", true}},
         {}},
        {"CombatHero_Click", {}, send(GameEvents::CombatUnit_Click), {{kShop, false}}, {}},
        {"Coin_PickUp, nothing kept", {}, send(GameEvents::Coin_PickUp), {{kShop, false}}, {}},
        {"Box_PickUp, nothing kept", {}, send(GameEvents::Item_PickUp), {{kShop, false}}, {}},
        {"Tomb_PickUp, nothing kept", {}, send(GameEvents::Tomb_PickUp), {{kShop, false}}, {}},
        {"Stage_ItemChest_PickUp",
         {},
         send(GameEvents::Stage_ItemChest_PickUp),
         {{"view_storyWin", true}, {kShop, false}},
         {}},
        {"Boss_Come",
         {},
         [boss] { Game::SendEvent(GameEvents::Boss_Come, boss); },
         {{"view_bossComing", true}},
         {}},
        {"AdOnRewardVerify_2",
         send(GameEvents::Stage_ItemChest_PickUp),
         send(GameEvents::AdOnRewardVerify_2),
         {{"view_storyWin", false}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hiding and opening the page again separates the cases. Several rows in a row expect the
        // shop shut; if it simply stayed shut from the row before, they would pass without proving
        // anything.
        Page().Hide();
        run.Pages().ToPageWar();
        // The first two cases leave the mode at Playing and Finish, so it is put back before the
        // next one.
        Game::SetGameMode(GameModes::Prepare);
        if (c.before)
            c.before();
        // Taken after the preparing step, so that step's effects belong to the baseline. For
        // War_Fail in the countdown the baseline has view_finishStage shown; the row then turns it
        // off and view_warDefeatWin on.
        std::map<std::string, bool> expected = States();
        for (const auto& [view, shown] : c.changes)
            expected[view] = shown;
        const int coins = Coins();
        // Drops the sounds of the preparing step, such as the FireWorks and Wowo of a Battle_Win,
        // so the check below sees just the tested event.
        Played();
        c.send();
        EXPECT_EQ(States(), expected);
        EXPECT_EQ(Played(), c.sounds);
        EXPECT_EQ(Coins(), coins);
        // The events reach the page without the run having been won, lost or started, so a page
        // that acted on the run by itself would show up here or in the coins.
        EXPECT_EQ(TheStage().Phase(), RunPhase::Prepare);
    }
    // The id travels as the event's argument. The window's two texts must come from the data row
    // of that same id.
    Game::SendEvent(GameEvents::Boss_Come, boss);
    EXPECT_EQ(Read("view_bossComing/text_name"), Game::DataTable().GetMonsterData(boss)->Name);
    EXPECT_EQ(Read("view_bossComing/text_info"), Game::DataTable().GetMonsterData(boss)->Info);
}

// A level-up opens the pick window over the card window and stops time: taking an offer keeps it stopped,
// closing the card window lets it run again.
TEST_F(PageWarTest, AHeroGoingUpPausesTheGameUntilItsCardWindowClosesAndAStaleIdDoesNothing) {
    StartWar();
    StartBattle();
    Game::SendEvent(GameEvents::Stage_HeroUp, FirstHeroId());
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_TRUE(Shown("view_stageHeroCardInfoWin"));
    EXPECT_TRUE(Shown("view_heroUpGradeWin"));
    EXPECT_EQ(Played(), std::vector<std::string>{"Encourage5"});
    // Takes the first offer. The pick window goes, but the card window under it is still open, so
    // the time scale stays 0 until that one is closed.
    ui().Click("page_war/view_heroUpGradeWin//prefab_eq[0]//btn_select");
    EXPECT_FALSE(Shown("view_heroUpGradeWin"));
    EXPECT_EQ(TimeScale(), 0);
    Click("view_stageHeroCardInfoWin/btn_closeWin");
    EXPECT_FALSE(Shown("view_stageHeroCardInfoWin"));
    EXPECT_EQ(TimeScale(), 1);

    Played();
    auto log = engine::LogCapture::Start();
    // No hero of the run has this id. The page must neither stop the time nor play the level-up
    // sound, and it logs one warning that names the id.
    Game::SendEvent(GameEvents::Stage_HeroUp, 987654);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "987654"), 1);
}

// A tap on a hero card opens its window and stops time; its close lets time run again.
TEST_F(PageWarTest, ACardTapOpensTheCardWindowWhichHoldsTimeUntilClosed) {
    StartWar();
    StartBattle();
    // Calls what a tap leads to, without going through a card.
    Page().ShowStageHeroInfoWin(FirstHeroId());
    EXPECT_TRUE(Shown("view_stageHeroCardInfoWin"));
    EXPECT_EQ(TimeScale(), 0);
    Click("view_stageHeroCardInfoWin/btn_closeWin");
    EXPECT_FALSE(Shown("view_stageHeroCardInfoWin"));
    EXPECT_EQ(TimeScale(), 1);
    // An id outside the roster must leave the window shut and also the time running: stopping the
    // time without a window would leave nothing to close and start it again.
    Page().ShowStageHeroInfoWin(987654);
    EXPECT_FALSE(Shown("view_stageHeroCardInfoWin"));
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(PageWarTest, TheBattleStartsWithItsBannerOnGameTimeWhichThePauseFreezes) {
    StartWar();
    StartBattle();
    EXPECT_TRUE(Shown("view_playing"));
    EXPECT_TRUE(Shown("view_startStage"));
    EXPECT_EQ(Game::Mode(), GameModes::Playing);
    // The banner lasts 3 seconds of game time. One second passes here, 1.9 more after the pause
    // make 2.9 and it is still up, and the last 0.2 make 3.1 and it is gone.
    Frames(1);
    Click("view_main/btn_pause");
    EXPECT_TRUE(Shown("view_pauseWin"));
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(Played(), std::vector<std::string>{"Click"});
    // Ten seconds of frames at time scale 0 add nothing to the banner's age; on real time it would
    // be long gone.
    Frames(10);
    EXPECT_TRUE(Shown("view_startStage"));
    Click("view_pauseWin/btn_closeWin");
    EXPECT_FALSE(Shown("view_pauseWin"));
    EXPECT_EQ(TimeScale(), 1);
    // Closing the pause window is silent, unlike the button that opened it.
    EXPECT_TRUE(Played().empty());
    Frames(1.9);
    EXPECT_TRUE(Shown("view_startStage"));
    Frames(0.2);
    EXPECT_FALSE(Shown("view_startStage"));
    EXPECT_TRUE(Shown("view_playing"));
}

TEST_F(PageWarTest, AWonStageCountsDownThenBringsThePreparationBack) {
    StartWar();
    StartBattle();
    WinStage();
    EXPECT_TRUE(Shown("view_finishStage"));
    EXPECT_EQ(Read("view_finishStage/text_countDown"), "4");
    // The stage number has already moved on while the countdown of the won stage still runs.
    EXPECT_EQ(Read("view_main/text_stage"), "2");
    // The text reaches 0 before the view goes: at 4.5 seconds it shows 0 and the view is still up,
    // and at 5.5 the page is back in preparation.
    Frames(4.5);
    EXPECT_TRUE(Shown("view_finishStage"));
    EXPECT_EQ(Read("view_finishStage/text_countDown"), "0");
    Frames(1);
    EXPECT_FALSE(Shown("view_finishStage"));
    EXPECT_FALSE(Shown("view_playing"));
    EXPECT_EQ(TheStage().Phase(), RunPhase::Prepare);
    EXPECT_EQ(Game::Mode(), GameModes::Prepare);
}

TEST_F(PageWarTest, LeavingByThePauseLosesTheWarAndTheDefeatReturnsToTheMainPageWithItsReward) {
    StartWar();
    StartBattle();
    Click("view_main/btn_pause");
    Click("view_pauseWin/btn_exitWar");
    // The exit also ends the pause, so game time runs again before the defeat is announced.
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(Shown("view_pauseWin"));
    run.engine.RunUntil([this] { return Said("War_Fail"); }, 60);
    EXPECT_TRUE(Shown("view_warDefeatWin"));
    // The run is already gone when the defeat window shows. Its return button must therefore work
    // without one.
    EXPECT_EQ(TheStage().Phase(), RunPhase::NoRun);
    Played();
    Click("view_warDefeatWin/btn_returnToMain");
    EXPECT_FALSE(ui().IsActiveSelf("page_war"));
    for (const char* shown : {"page_main", "ui_top", "ui_bottom", "window_reward"})
        EXPECT_TRUE(ui().IsActive(shown)) << shown;
    // The order counts: the button's click first, then the main page's music.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Click", "MainTheme"}));
}

// Mend: the views neither the page's show nor its hide reset in the Part stay hidden from one war to the
// next.
TEST_F(PageWarTest, NoPopupOfALostWarGreetsTheNext) {
    StartWar();
    StartBattle();
    Game::SendEvent(GameEvents::Boss_Come, BossId());
    Game::SendEvent(GameEvents::Stage_ShowRankWin);
    Game::SendEvent(GameEvents::Stage_ItemChest_PickUp);
    Game::SendEvent(GameEvents::Stage_HeroUp, FirstHeroId());
    // Makes sure that the windows really were up; otherwise the check after the second start would
    // pass on a page that had shown nothing.
    for (const char* up :
         {"view_playing", "view_bossComing", "view_heroUpGradeWin", "view_rankWin", "view_storyWin"})
        ASSERT_TRUE(Shown(up)) << up;
    // The level-up above stopped the time, and no window is closed here to start it again.
    Game::GetController<StageController>().StagePause(false);
    Game::GetController<MainController>().ExitWar();
    run.engine.RunUntil([this] { return Said("War_Fail"); }, 60);
    // The story window lies over the defeat window: the return as its button makes it.
    Page().Hide();
    run.Pages().ToPageMainAndOpenWinReward();

    StartWar();
    // The second war must show the same two views as a first one, the main view and the prepare
    // bar.
    for (const char* view : kViews)
        EXPECT_EQ(Shown(view), std::string(view) == "view_main" || std::string(view) == "view_prepare")
            << view;
    // The rank window's exit is gone with it: the new war goes on.
    Frames(1);
    EXPECT_EQ(TheStage().Phase(), RunPhase::Prepare);
}

// Mend: a war left during a won stage's countdown hides the finish view, so its end never finishes the
// cleared war.
TEST_F(PageWarTest, LeavingDuringTheCountdownStopsItBehindTheDefeatWindow) {
    StartWar();
    StartBattle();
    WinStage();
    // One second in, the countdown still has some seconds to go when the war is left.
    Frames(1);
    Click("view_main/btn_pause");
    Click("view_pauseWin/btn_exitWar");
    run.engine.RunUntil([this] { return Said("War_Fail"); }, 60);
    EXPECT_FALSE(Shown("view_finishStage"));
    EXPECT_TRUE(Shown("view_warDefeatWin"));
    auto log = engine::LogCapture::Start();
    // Twice the length of the countdown, so an end still waiting would fall into this stretch.
    Frames(10);
    EXPECT_EQ(log->Count(engine::LogLevel::Info, "倒计时开始"), 0);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, ""), 0);
    EXPECT_EQ(TheStage().Phase(), RunPhase::NoRun);
    // A countdown that ran to its end would have put the mode back to Prepare, as it does after a
    // won stage.
    EXPECT_EQ(Game::Mode(), GameModes::Finish);
    EXPECT_TRUE(Shown("view_warDefeatWin"));
}

TEST_F(PageWarTest, TheRankWindowsExitLosesTheWarAndItsCloseOnlyHidesIt) {
    StartWar();
    Game::SendEvent(GameEvents::Stage_ShowRankWin);
    // Closing is silent and leaves the run in preparation, so the window can be opened again for
    // the exit.
    Click("view_rankWin/btn_closeWin");
    EXPECT_FALSE(Shown("view_rankWin"));
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(TheStage().Phase(), RunPhase::Prepare);
    Game::SendEvent(GameEvents::Stage_ShowRankWin);
    Click("view_rankWin/btn_exitWar");
    // The window hides at once with the click; the defeat comes later through its event.
    EXPECT_FALSE(Shown("view_rankWin"));
    EXPECT_EQ(Played(), std::vector<std::string>{"Click"});
    run.engine.RunUntil([this] { return Said("War_Fail"); }, 60);
    EXPECT_TRUE(Shown("view_warDefeatWin"));
}

TEST_F(PageWarTest, TheVictoryWindowClearsTheWonWarAndReturns) {
    StartWar();
    // Only the event is sent, and the event alone leaves the run as it was. The cleared phase and
    // the empty roster below are therefore the work of the return button.
    Game::SendEvent(GameEvents::War_Win);
    ASSERT_TRUE(Shown("view_warVictoryWin"));
    Click("view_warVictoryWin/btn_returnToMain");
    EXPECT_EQ(TheStage().Phase(), RunPhase::NoRun);
    EXPECT_TRUE(TheStage().StageHeroManager.StageHeroList().empty());
    EXPECT_FALSE(ui().IsActiveSelf("page_war"));
    EXPECT_TRUE(ui().IsActive("window_reward"));
    EXPECT_EQ(Played(), (std::vector<std::string>{"Click", "MainTheme"}));
}

TEST_F(PageWarTest, TheStoryWindowPlaysRewardTwoSilentlyAndItsExitClicks) {
    StartWar();
    Game::SendEvent(GameEvents::Stage_ItemChest_PickUp);
    Click("view_storyWin/btn_ad");
    EXPECT_EQ(*videos, std::vector<int>{2});
    // Asking for the video does not close the window. It goes when AdOnRewardVerify_2 arrives, or
    // by its exit button.
    EXPECT_TRUE(Shown("view_storyWin"));
    EXPECT_TRUE(Played().empty());
    Click("view_storyWin/btn_exit");
    EXPECT_FALSE(Shown("view_storyWin"));
    EXPECT_EQ(Played(), std::vector<std::string>{"Click"});
}

TEST_F(PageWarTest, ASaleRemovesTheUnitAndTheEntryAndPaysThePrice) {
    StartWar();
    const int heroId = FirstHeroId();
    const int price = TheStage().StageHeroManager.GetStageHero(heroId)->GetSellPrice();
    CombatHero& unit = Game::GetController<StagePlayerSpawnController>().SpawnCombatHero(heroId, 540, 900);
    // The spawned unit is entered by hand, so the sale has both a roster entry and a unit on the
    // field to remove. The assertion below confirms that the unit can be found by its hero's id.
    TheStage().CombatHeroManager.AddCombatHeroList(unit);
    ASSERT_NE(TheStage().CombatHeroManager.GetCombatHero(heroId), nullptr);
    const int coins = Coins();
    const auto heroes = TheStage().StageHeroManager.StageHeroList().size();
    Page().SellStageCardAndHero(heroId);
    EXPECT_EQ(TheStage().CombatHeroManager.GetCombatHero(heroId), nullptr);
    EXPECT_EQ(TheStage().StageHeroManager.GetStageHero(heroId), nullptr);
    EXPECT_EQ(TheStage().StageHeroManager.StageHeroList().size(), heroes - 1);
    // The pay is cut at the coin limit: with 95 coins, a price of 10 and a limit of 100 the result
    // would be 100 and not 105.
    EXPECT_EQ(Coins(), std::min(coins + price, TheStage().StageCoinManager.CoinLimit));

    // Sold already: a second sale of the id does nothing.
    const int after = Coins();
    Page().SellStageCardAndHero(heroId);
    EXPECT_EQ(Coins(), after);
    // Runs on for a second, so work that the sale put off gets its turn within the test.
    Frames(1);
}

// Every handler of the page on a run just cleared, then on no run at all: nothing is reached that is gone.
TEST_F(PageWarTest, EveryEventOnAClearedRunIsHarmless) {
    StartWar();
    // Read before the clearing, which empties the roster. The id is stale afterwards, and that is
    // what the handlers are to be given.
    const int heroId = FirstHeroId();
    Game::GetController<MainController>().ClearWar();
    // The first round meets the page still open; it ends by hiding it, so the second sends the
    // same events to a hidden page.
    for (int round = 0; round < 2; ++round) {
        for (std::string_view event :
             {GameEvents::GameMode_Change, GameEvents::War_Win, GameEvents::War_Fail, GameEvents::Battle_Win,
              GameEvents::Stage_ShowRankWin, GameEvents::Stage_ShowTecStore, GameEvents::CombatUnit_Click,
              GameEvents::Coin_PickUp, GameEvents::Item_PickUp, GameEvents::Stage_ItemChest_PickUp,
              GameEvents::Tomb_PickUp, GameEvents::AdOnRewardVerify_2})
            Game::SendEvent(event);
        Game::SendEvent(GameEvents::Stage_HeroUp, heroId);
        Game::SendEvent(GameEvents::Boss_Come, BossId());
        Page().SellStageCardAndHero(heroId);
        Page().ShowStageHeroInfoWin(heroId);
        // Longer than the countdown which Battle_Win may start, so its end falls inside the round
        // too.
        Frames(6);
        Page().Hide();
    }
    EXPECT_EQ(TheStage().Phase(), RunPhase::NoRun);
}

TEST_F(PageWarTest, AScriptExpectsTheGameMode) {
    GameScriptVerbs verbs(*run.services);
    engine::ScriptOptions options;
    // A plain pointer: the verbs must live as long as scripts run with these options.
    options.extension = &verbs;
    std::string error;
    StartWar();
    EXPECT_TRUE(engine::RunScriptText(run.engine, "expect mode Prepare\n", "s.txt", error, options)) << error;
    StartBattle();
    EXPECT_TRUE(engine::RunScriptText(run.engine, "expect mode Playing\n", "s.txt", error, options)) << error;
    // Three ways to fail: another mode than expected, a word that is no mode, and a wait that runs
    // out. The battle has started, so the messages report Playing; s.txt:1 is the name passed in
    // and the script's line.
    const std::pair<const char*, const char*> failing[] = {
        {"expect mode Finish", "s.txt:1: expected mode: the mode is Playing"},
        {"expect mode Fight", "s.txt:1: usage: expect mode <Prepare|Playing|Finish>"},
        {"until mode Prepare 3", "s.txt:1: still not mode after 3 frames: the mode is Playing"},
    };
    for (const auto& [script, message] : failing) {
        EXPECT_FALSE(engine::RunScriptText(run.engine, script, "s.txt", error, options)) << script;
        EXPECT_EQ(error, message);
    }
}

// The scene started a second time: the first scene's page is gone with it and handles nothing.
TEST_F(PageWarTest, ASecondSceneStartHandlesEachEventOnce) {
    run.engine.GetScenes().LoadScene("Game");
    // One tick lies between the request and the wait, so that Usable() is asked after the engine
    // has had a turn to act on the load.
    run.engine.Tick();
    run.engine.RunUntil([this] { return run.Usable(); }, 600);
    run.driver->RunFrames(1);
    Listen();
    StartWar();
    Game::SendEvent(GameEvents::Battle_Win);
    // A page left over from the first scene would answer too and double the list to FireWorks,
    // Wowo, FireWorks, Wowo. The level-up sound below is counted for the same reason.
    EXPECT_EQ(Played(), (std::vector<std::string>{"FireWorks", "Wowo"}));
    Game::SendEvent(GameEvents::Stage_HeroUp, FirstHeroId());
    EXPECT_EQ(Played(), std::vector<std::string>{"Encourage5"});
}

} // namespace
