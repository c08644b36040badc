/*
 * Drives a Stage through whole stages and wars and checks three things after each step: the events
 * sent, the phase, and the chests and records kept. The tests start from the fixture's plain run
 * or battle, act through the Stage, the wall or the controllers, and advance time where an ending
 * is announced with a delay. Sent() hands over the events gathered since its last call, so many
 * expectations depend on what was drained before them. Limits and chest numbers come from the
 * design data, which some tests replace before they begin a run.
 */
#include "run/stage/Stage.h"

#include "battle/stats/CombatUnit.h"
#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "profile/chests/ChestManager.h"
#include "profile/wealth/StageRecordManager.h"
#include "run/StageFixture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using run_test::FakeTransaction;

class StageTest : public run_test::StageFixture {
protected:
    // Adds up the counts of the profile's chests, so the tests need not know which kinds a stage
    // grants.
    int ProfileChests() {
        const auto& chests = Game::World().PlayerData().ChestManager().Chests();
        return std::accumulate(chests.begin(), chests.end(), 0);
    }
    int TallyChests() {
        // Reads the first reward entry, so the tally must hold at least one when this is called.
        const auto& counts = Game::StageRewardCounter().ChestRewardDatas().front().ChestCount;
        return std::accumulate(counts.begin(), counts.end(), 0);
    }
    void WithLimits(int start, int finished, int storyFinished) {
        // Works on a copy of the shipped design, so the values a test does not name stay as they
        // are. The run has to be begun or reset afterwards to start from the new stage id.
        DesignData data = shipped::Design();
        data.config.StartStageId = start;
        data.config.FinishedStageId = finished;
        data.config.FinishedStoryStageId = storyFinished;
        UseDesign(data);
    }
};

TEST_F(StageTest, TheCounterOpensWindowsEveryThirdStageAndWinsTheWarPastItsLimit) {
    struct Case {
        const char* name;
        StageType kind;
        int start, limit, wins;
        std::vector<std::string> lastEvents; // those of the last increase
        bool won;
        int best; // the group's record afterwards (normal runs)
    };
    // Sent events read "name:payload"; this one has an empty payload, hence the bare colon.
    const std::string counter = "Stage_StageCounter_Update:";
    // Normal runs open the windows when the passed stage divides by three: 27 does, 26, 28 and 29
    // do not, so 29 with limit 29 wins the war without a window. Story runs open them after stages
    // 1 and 10 as well, win at their own limit of 10, and leave the group's normal record at 1.
    const Case cases[] = {
        {"27 passed with limit 27",
         StageType::Stage,
         1,
         27,
         27,
         {counter, "Stage_ShowRankWin:", "Stage_ShowTecStore:", "War_Win:"},
         true,
         27},
        {"26 passed with limit 27", StageType::Stage, 1, 27, 26, {counter}, false, 26},
        {"3 passed",
         StageType::Stage,
         1,
         27,
         3,
         {counter, "Stage_ShowRankWin:", "Stage_ShowTecStore:"},
         false,
         3},
        {"28 passed with limit 29", StageType::Stage, 1, 29, 28, {counter}, false, 28},
        {"29 passed with limit 29", StageType::Stage, 1, 29, 29, {counter, "War_Win:"}, true, 29},
        {"story stage 1",
         StageType::StoryStage,
         1,
         27,
         1,
         {counter, "Stage_ShowRankWin:", "Stage_ShowTecStore:"},
         false,
         1},
        {"story's last stage",
         StageType::StoryStage,
         1,
         27,
         10,
         {counter, "Stage_ShowRankWin:", "Stage_ShowTecStore:", "War_Win:"},
         true,
         1},
    };
    Listen({"Stage_StageCounter_Update", "Stage_ShowRankWin", "Stage_ShowTecStore", "War_Win"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WithLimits(c.start, c.limit, 10);
        // A new profile for each case, so that the 27 recorded by the first one cannot stand in
        // for the 26 expected of the second.
        Game::World().LoadNewPlayerData();
        StageIndexCounter& count = stage().StageIndexCounter;
        stage().StageTypeManager.stageType = c.kind;
        count.SetGroupId(2);
        count.Reset();
        for (int i = 0; i < c.wins; ++i) {
            // Drops the events of the previous increase; after the loop Sent() returns those of
            // the last one alone.
            Sent();
            count.IncreaseStageId();
        }
        EXPECT_EQ(Sent(), c.lastEvents);
        EXPECT_EQ(count.IsLastStage, c.won);
        EXPECT_EQ(count.StageId, c.start + c.wins);
        EXPECT_EQ(Game::World().PlayerData().StageRecordManager().Get(2), c.best);
    }
}

TEST_F(StageTest, AWonStageGrantsItsChestsInProfileAndTallyAndClearsTheBattleAfterATenthOfASecond) {
    Listen({"IsNetworkRequest", "Battle_Win"});
    BeginPlainBattle();
    // Taken before the win, which moves the counter on to the next stage. The chests already owned
    // are noted too, because the grant is checked as a difference.
    const int chests = Game::ConfigSO().StageDataSo.GetChestNumber(Game::Config().StartStageId);
    const int owned = ProfileChests();
    stage().WinBattle();
    EXPECT_EQ(Game::Mode(), GameModes::Finish);
    EXPECT_EQ(stage().Phase(), RunPhase::StageFinished);
    EXPECT_EQ(ProfileChests(), owned + chests);
    EXPECT_EQ(TallyChests(), chests);
    EXPECT_EQ(stage().StageIndexCounter.StageId, Game::Config().StartStageId + 1);
    // The request cover goes up and comes down within WinBattle, while Battle_Win is still missing
    // here: it waits for the finishing routine.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"IsNetworkRequest:1", "IsNetworkRequest:0"}));
    engine.GetTime().SetScale(0); // the pause holds the finishing routine
    // 30 frames are half a second of unscaled time, five times the routine's delay, so a routine
    // that ignored the time scale would show up.
    for (int i = 0; i < 30; ++i)
        engine.Tick(1.0 / 60);
    EXPECT_TRUE(Sent().empty());
    engine.GetTime().SetScale(1);
    // Somewhat more than the tenth of a second, so that frame rounding cannot leave the routine
    // just short of its end.
    Advance(0.15);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Battle_Win:"}));
    stage().WinBattle(); // a second boss death of the same stage is ignored
    EXPECT_EQ(ProfileChests(), owned + chests);
    EXPECT_EQ(transaction.calls, 1);
}

TEST_F(StageTest, AFailedPushTakesTheStagesChestsBackOutOfTheTallyAndKeepsTheCounter) {
    // Set before the battle, so that the win's one transaction is the one that fails.
    transaction.outcome = FakeTransaction::Outcome::Failed;
    Listen({"Battle_Win"});
    BeginPlainBattle();
    stage().WinBattle();
    EXPECT_EQ(TallyChests(), 0);
    // The counter keeps the step the win made, though the chests are taken back: the run goes on
    // to stage start + 1 and Battle_Win still follows.
    EXPECT_EQ(stage().StageIndexCounter.StageId, Game::Config().StartStageId + 1);
    Advance(0.15);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Battle_Win:"}));
}

TEST_F(StageTest, AStageWithoutChestsGrantsNone) {
    DesignData data = shipped::Design();
    // Clears the number in the whole table, so the result does not depend on which stage the run
    // starts at.
    for (StageData& row : data.configSO.StageDataSo.Datas)
        row.ChestNumber = 0;
    UseDesign(data);
    BeginPlainBattle();
    const int owned = ProfileChests();
    stage().WinBattle();
    EXPECT_EQ(ProfileChests(), owned);
    EXPECT_EQ(TallyChests(), 0);
}

TEST_F(StageTest, EachEndingActsOnlyInItsPhase) {
    struct Case {
        const char* name;
        // Takes the fixture as a StageTest&. Through that type a lambda in a test body can reach
        // public members such as stage(), but not the protected ones.
        std::function<void(StageTest&)> act;
        std::vector<std::string> events; // after 0.2 s
        RunPhase phase;
    };
    const Case cases[] = {
        {"wall falls in battle",
         [](StageTest& t) { t.stage().FailBattle(); },
         {"War_Fail:"},
         RunPhase::NoRun},
        {"wall falls twice",
         [](StageTest& t) {
             t.stage().FailBattle();
             t.stage().FailBattle();
         },
         {"War_Fail:"},
         RunPhase::NoRun},
        {"second boss death",
         [](StageTest& t) {
             t.stage().WinBattle();
             t.stage().WinBattle();
         },
         {"Battle_Win:"},
         RunPhase::StageFinished},
        {"wall falls just after a win",
         [](StageTest& t) {
             // Both calls come in the same frame, before the win's delay is over. The fall
             // replaces the pending Battle_Win, so War_Fail is the one event and the run is gone.
             t.stage().WinBattle();
             t.stage().FailBattle();
         },
         {"War_Fail:"},
         RunPhase::NoRun},
        {"FinishBattle in battle",
         [](StageTest& t) { EXPECT_FALSE(t.stage().EndStage()); },
         {},
         RunPhase::Battle},
        {"StartBattle in battle",
         [](StageTest& t) { EXPECT_FALSE(t.stage().BeginBattle()); },
         {},
         RunPhase::Battle},
    };
    Listen({"Battle_Win", "War_Fail"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeginPlainBattle();
        // Discards what beginning the battle sent, so the comparison covers the case's own act.
        Sent();
        c.act(*this);
        Advance(0.2);
        EXPECT_EQ(Sent(), c.events);
        EXPECT_EQ(stage().Phase(), c.phase);
        // The cases end in different phases, NoRun, StageFinished or Battle; clearing the war
        // keeps them from reaching into the next case's start.
        stage().ClearWar();
    }
}

TEST_F(StageTest, TheWallsFallEndsTheWarOnceThroughItsNotification) {
    Listen({"War_Fail"});
    BeginPlainBattle();
    // Twice the wall's health brings it down in one hit. The test never calls FailBattle itself,
    // so a War_Fail must have come through the wall's own notification.
    wall->TakeDamage(DamageType::Physical, Game::Config().GreatWallHp * 2);
    // A hit on the fallen wall: the single War_Fail below shows that it does not end the war a
    // second time.
    wall->TakeDamage(DamageType::Physical, 10);
    Advance(0.2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"War_Fail:"}));
    EXPECT_EQ(stage().Phase(), RunPhase::NoRun);
    // BeginPlainRun resets the wall as part of this, so it can fall again on the same Stage
    // object.
    BeginPlainBattle(); // a new run: the subscription was made once and still acts
    wall->TakeDamage(DamageType::Physical, Game::Config().GreatWallHp * 2);
    Advance(0.2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"War_Fail:"}));
}

TEST_F(StageTest, LeavingIsAcceptedInPrepareAndAtTheRankWindowButNotWithoutARunOrAfterAWonWar) {
    Listen({"War_Fail"});
    // Nothing is read here; the one War_Fail expected further down belongs to ExitWar, which shows
    // that this call sent none.
    stage().FailBattle(); // no run
    BeginPlainRun();
    mainController.ExitWar(); // in Prepare
    Advance(0.2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"War_Fail:"}));

    BeginPlainBattle();
    stage().WinBattle();
    // Lets the finishing routine send Battle_Win, so that the exit comes at the rank window and
    // not during the delay.
    Advance(0.2);
    mainController.ExitWar(); // the rank window after a win
    Advance(0.2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"War_Fail:"}));

    // Start 1 and limit 1: a single win takes the stage id to 2, past the limit, and the war is
    // won.
    WithLimits(1, 1, 10);
    BeginPlainBattle();
    stage().WinBattle(); // the last stage: the war is won
    EXPECT_TRUE(stage().StageIndexCounter.IsLastStage);
    mainController.ExitWar();
    Advance(0.2);
    EXPECT_TRUE(Sent().empty());
    // The && stops at a refused EndStage, so BeginBattle is tried just when the stage did end. The
    // expectation fails if both are accepted.
    EXPECT_FALSE(stage().EndStage() && stage().BeginBattle()); // no battle once the war is won
}

TEST_F(StageTest, ClearingTheBattleEmptiesTheEnergyBar) {
    BeginPlainBattle();
    // Started and charged first, so the two checks below cannot pass merely because the bar was
    // never used.
    energyBar->StartEnergyBar();
    energyBar->AddCurrentEnergy(5);
    stage().ClearBattle();
    EXPECT_EQ(energyBar->CurrentEnergy, 0);
    EXPECT_FALSE(energyBar->IsPlaying);
}

TEST_F(StageTest, ABossJoiningIsAnnouncedEveryTime) {
    Listen({"Boss_Come"});
    // No run is begun: the announcement does not depend on the phase. The same id twice gives two
    // events, each with the id as its payload.
    stage().ShowBoss(2001);
    stage().ShowBoss(2001);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Boss_Come:2001", "Boss_Come:2001"}));
}

} // namespace
