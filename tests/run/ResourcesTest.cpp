/*
 * Checks the stage's coins, experience and energy on gains, costs and resets, comparing both the
 * resulting value and the events sent. Sent returns the events since its previous call as
 * name:payload, in the order they were sent, so each call also sets the starting point for the
 * next check. Coins and experience change on direct calls alone, while the energy bar also gathers
 * time from engine.Tick between its start and stop.
 */
#include "run/resources/EnergyBarManager.h"
#include "run/resources/StageCoinManager.h"
#include "run/resources/StageExpManager.h"

#include "run/RunFixture.h"

#include <gtest/gtest.h>

namespace {

class Resources : public run_test::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Listen(
            {"showTips", "Stage_StageCoin_UpDate", "Stage_StageExp_UpDate", "Stage_EnergyBar_Value_Update"});
    }
};

TEST_F(Resources, CoinGainsAreUnclampedBelowTheLimitAndLostAtIt) {
    struct Case {
        int limit, count, gain;
        int after;
        std::vector<std::string> events;
    };
    // The limit is tested against the count before the gain. At 99 the whole 15 goes in, giving
    // 114; at 100 or above nothing does, and the tip is 26 in place of 25. A gain of 0 below the
    // limit still counts as a gain and sends both events.
    const Case cases[] = {
        {100, 99, 15, 114, {"showTips:25", "Stage_StageCoin_UpDate:"}},
        {100, 100, 15, 100, {"showTips:26"}},
        {100, 114, 1, 114, {"showTips:26"}},
        {100, 0, 0, 0, {"showTips:25", "Stage_StageCoin_UpDate:"}},
        {100, 40, -5, 40, {}}, // a negative gain is refused
    };
    for (const Case& c : cases) {
        StageCoinManager coins(c.limit);
        // Setting the count directly sends nothing, so Sent holds just the events of the call
        // under test.
        coins.CoinCount = c.count;
        coins.IncreaseCoinCount(c.gain);
        EXPECT_EQ(coins.CoinCount, c.after) << c.count << " + " << c.gain;
        EXPECT_EQ(Sent(), c.events) << c.count << " + " << c.gain;
    }
}

TEST_F(Resources, CoinPaymentsRefuseShortfallsAndNegativeCosts) {
    struct Case {
        int count, cost;
        bool paid;
        int after;
        std::vector<std::string> events;
    };
    // A cost equal to the count is paid in full, and a cost of 0 succeeds and is announced. A
    // shortfall takes nothing and shows tip 24. A negative cost is refused without a tip;
    // subtracting it would turn 10 into 13.
    const Case cases[] = {
        {10, 10, true, 0, {"Stage_StageCoin_UpDate:"}},
        {10, 0, true, 10, {"Stage_StageCoin_UpDate:"}},
        {9, 10, false, 9, {"showTips:24"}},
        {10, -3, false, 10, {}},
    };
    for (const Case& c : cases) {
        StageCoinManager coins(100);
        coins.CoinCount = c.count;
        EXPECT_EQ(coins.DecreaseCoinCount(c.cost), c.paid) << c.count << " - " << c.cost;
        EXPECT_EQ(coins.CoinCount, c.after);
        EXPECT_EQ(Sent(), c.events) << c.count << " - " << c.cost;
    }
}

TEST_F(Resources, ResetsTakeTheStartValues) {
    // 100 and 50 are upper limits. The start values come from the configuration, which is why
    // Reset is compared with that.
    StageCoinManager coins(100);
    StageExpManager exp(50);
    coins.CoinCount = 77;
    exp.Exp = 3;
    coins.Reset();
    exp.Reset();
    EXPECT_EQ(coins.CoinCount, Game::Config().StageCoinInit);
    EXPECT_EQ(exp.Exp, Game::Config().StageExpInit);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Stage_StageCoin_UpDate:", "Stage_StageExp_UpDate:"}));
}

TEST_F(Resources, ExperienceIsCappedByGainsAndSpentWithoutAFloor) {
    struct Case {
        int exp, change;
        bool gain;
        int after;
        int events;
    };
    // A gain is added and then cut to the cap: 45 + 10 = 55 becomes 50. Unlike coins, a gain at
    // the cap is still announced. Spending 8 of 5 leaves -3, so a caller has to check beforehand
    // that enough is held. Negative amounts are refused in both directions without an event.
    const Case cases[] = {
        {45, 10, true, 50, 1}, {50, 10, true, 50, 1},
        {60, 1, true, 50, 1},                        // a value above the cap is pulled back
        {45, -1, true, 45, 0}, {5, 8, false, -3, 1}, // spending has no floor
        {5, -2, false, 5, 0},
    };
    for (const Case& c : cases) {
        StageExpManager exp(50);
        exp.Exp = c.exp;
        if (c.gain)
            exp.IncreaseExp(c.change);
        else
            exp.DecreaseExp(c.change);
        EXPECT_EQ(exp.Exp, c.after) << c.exp << (c.gain ? " + " : " - ") << c.change;
        EXPECT_EQ(static_cast<int>(Sent().size()), c.events);
    }
}

class Energy : public Resources {
protected:
    // Made along with the fixture object, before SetUp runs. 3 is the maximum energy and 1.0f the
    // seconds needed for one point.
    EnergyBarManager& bar =
        engine.ActiveScene().Create("EnergyBarManager").AddComponent<EnergyBarManager>(3, 1.0f);
};

TEST_F(Energy, RecoversOnePointPerIntervalOnlyWhileABattleRuns) {
    bar.Init();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Stage_EnergyBar_Value_Update:0"}));
    engine.Tick(2.0); // not started: nothing
    EXPECT_EQ(bar.CurrentEnergy, 0);
    bar.StartEnergyBar();
    engine.Tick(0.6);
    EXPECT_EQ(bar.CurrentEnergy, 0);
    engine.Tick(0.6); // 1.2 gathered: one point, the surplus dropped
    EXPECT_EQ(bar.CurrentEnergy, 1);
    EXPECT_FLOAT_EQ(bar.recoveryTimer, 0.0f);
    engine.Tick(5.0); // one point per frame at most
    EXPECT_EQ(bar.CurrentEnergy, 2);
    engine.Tick(1.0);
    engine.Tick(1.0); // full: stays at the maximum
    EXPECT_EQ(bar.CurrentEnergy, 3);
    // Sent was last read after Init, so the list starts at the first point. The tick on a full bar
    // adds no event.
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"Stage_EnergyBar_Value_Update:1", "Stage_EnergyBar_Value_Update:2",
                                        "Stage_EnergyBar_Value_Update:3"}));
}

TEST_F(Energy, APausedGameGathersNothingAndResumesFromTheGatheredTime) {
    bar.Init();
    bar.StartEnergyBar();
    // 0.7 before the pause and 0.3 after it make up the one second. If the pause cleared the
    // timer, the bar would still be at 0; if the ten paused ticks counted, it would already have
    // risen.
    engine.Tick(0.7);
    engine.GetTime().SetScale(0);
    for (int i = 0; i < 10; ++i)
        engine.Tick(1.0);
    EXPECT_EQ(bar.CurrentEnergy, 0);
    engine.GetTime().SetScale(1);
    engine.Tick(0.3);
    EXPECT_EQ(bar.CurrentEnergy, 1);
}

TEST_F(Energy, SpendingAddingAndStopping) {
    bar.Init();
    bar.AddCurrentEnergy(5); // capped at the maximum
    EXPECT_EQ(bar.CurrentEnergy, 3);
    // A cost above the 3 held is refused whole: nothing is taken and no event is sent.
    EXPECT_FALSE(bar.ConsumeEnergy(4));
    EXPECT_EQ(bar.CurrentEnergy, 3);
    EXPECT_TRUE(bar.ConsumeEnergy(3)); // exactly what is held
    EXPECT_EQ(bar.CurrentEnergy, 0);
    bar.StartEnergyBar();
    engine.Tick(0.5);
    // Stopping discards the 0.5 gathered so far, so the next start has to gather a full interval
    // again.
    bar.StopEnergyBar();
    EXPECT_FALSE(bar.IsPlaying);
    EXPECT_FLOAT_EQ(bar.recoveryTimer, 0.0f);
    engine.Tick(1.0); // stopped: stays at 0 through the preparation
    EXPECT_EQ(bar.CurrentEnergy, 0);
    // The four events come from Init, the capped add, the spending of 3 and the stop. Starting the
    // bar sends none.
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"Stage_EnergyBar_Value_Update:0", "Stage_EnergyBar_Value_Update:3",
                                        "Stage_EnergyBar_Value_Update:0", "Stage_EnergyBar_Value_Update:0"}));
}

} // namespace
