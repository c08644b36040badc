// The page manager's overlays on the real start-up: the save-loading and network covers, the request-failed
// page and the tip box.
#include "core/data/Config.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/app/App.h"
#include "engine/base/Engine.h"
#include "engine/base/Time.h"
#include "engine/log/Log.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using engine::testing_support::GameRun;
using engine::testing_support::TempFolder;

// Runs the real start-up in an empty temporary folder and then drives the overlays through game
// events. A test sends an event, reads the result through the driver and moves the wall clock by
// hand, so no test really waits.
class OverlaysTest : public ::testing::Test {
protected:
    void SetUp() override { run.StartUntilUsable(); }

    engine::UiDriver& ui() { return *run.driver; }
    bool BoxShown() { return ui().IsActive("page_tips/img_tips"); }
    std::string BoxText() { return ui().ReadText("page_tips/img_tips/text_tips"); }
    // Moves the wall clock on and runs one frame, so real-time waits see it.
    void Wall(double seconds) {
        ui().AdvanceWallClock(seconds);
        ui().RunFrames(1);
    }

    // Declared before the run, which needs its path. Members are destroyed in reverse, so the
    // folder also outlasts the game that uses it.
    TempFolder data;
    GameRun run{data.Path(), 7};
};

TEST_F(OverlaysTest, EveryTipShowsItsTextOnTopForThreeSecondsOfWallClock) {
    const auto& tips = Game::Config().tips;
    // Ties the list to the loop below: 41 entries are the numbers 0 to 40. A shorter list stops
    // the test here, before an index could run past its end.
    ASSERT_EQ(tips.size(), 41u);
    for (int tip = 0; tip <= 40; ++tip) {
        SCOPED_TRACE("tip " + std::to_string(tip));
        // The box of the tip before must be gone, or seeing it after the send would prove nothing.
        ASSERT_FALSE(BoxShown());
        Game::SendEvent(GameEvents::showTips, tip);
        // Shown inside the send, before any frame runs.
        EXPECT_TRUE(BoxShown());
        EXPECT_EQ(BoxText(), tips[static_cast<std::size_t>(tip)]);
        // The two steps enclose the limit: 2.9 s is still inside the three seconds, 3.1 s is past
        // them.
        Wall(2.9);
        EXPECT_TRUE(BoxShown());
        Wall(0.2);
        EXPECT_FALSE(BoxShown());
    }
}

TEST_F(OverlaysTest, ATipKeepsItsWallClockWhileTheGameIsPaused) {
    // With scale 0 the game's own time stands still, so a wait counted in it would never end. The
    // last check confirms that it did not move.
    run.engine.GetTime().SetScale(0);
    const double scaledBefore = run.engine.GetTime().Now();
    Game::SendEvent(GameEvents::showTips, 13);
    Wall(2.9);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), Game::Config().tips[13]);
    Wall(0.2);
    EXPECT_FALSE(BoxShown());
    EXPECT_EQ(run.engine.GetTime().Now(), scaledBefore);
}

TEST_F(OverlaysTest, TipsAreNotQueuedTheEarlierWaitHidesTheLaterTip) {
    Game::SendEvent(GameEvents::showTips, 4);
    Wall(1);
    Game::SendEvent(GameEvents::showTips, 6);
    EXPECT_EQ(BoxText(), Game::Config().tips[6]);
    // Now 2.9 s after the first tip, so its wait is still running and the box is up with the
    // second text.
    Wall(1.9);
    EXPECT_TRUE(BoxShown());
    Wall(0.2); // 3 s after the first tip, 2 s after the second
    EXPECT_FALSE(BoxShown());
}

TEST_F(OverlaysTest, ATipNumberOutsideTheListIsLoggedWithItsNumberAndTheBoxStaysAsItWas) {
    Game::SendEvent(GameEvents::showTips, 5);
    // The nearest numbers outside the list on both sides, whose valid range is 0 to 40.
    for (int tip : {-1, 41}) {
        // A new capture for each number, so the count of 1 belongs to this send alone.
        auto log = engine::LogCapture::Start();
        EXPECT_NO_THROW(Game::SendEvent(GameEvents::showTips, tip));
        EXPECT_EQ(
            log->Count(engine::LogLevel::Error, "tip " + std::to_string(tip) + " is not in Config.tips"), 1);
        EXPECT_TRUE(BoxShown());
        EXPECT_EQ(BoxText(), Game::Config().tips[5]);
    }
    // No time passed in the loop, so this ends the wait of tip 5. The refused numbers did not
    // prolong it.
    Wall(3.1);
    EXPECT_FALSE(BoxShown());
}

TEST_F(OverlaysTest, TheCoversFollowTheirEventsAndTheNetworkLineChangesAlsoWhenHiding) {
    // The event carries the success flag, so false raises the cover and true takes it down.
    Game::SendEvent(GameEvents::IsPullSavesSuccess, false);
    EXPECT_TRUE(ui().IsActive("page_pullSaves"));
    Game::SendEvent(GameEvents::IsPullSavesSuccess, true);
    EXPECT_FALSE(ui().IsActive("page_pullSaves"));

    std::set<std::string> lines;
    for (int i = 0; i < 12; ++i) {
        // True for i = 0, 3, 6 and 9 and false for the other eight. The text is read in both
        // cases, since it can be read while its page is hidden.
        Game::SendEvent(GameEvents::IsNetworkRequest, i % 3 == 0);
        EXPECT_EQ(ui().IsActive("page_networkRequest"), i % 3 == 0);
        const std::string line = ui().ReadText("page_networkRequest/text_words");
        EXPECT_NE(std::find(Game::Config().networkWords.begin(), Game::Config().networkWords.end(), line),
                  Game::Config().networkWords.end())
            << line;
        lines.insert(line);
    }
    EXPECT_GT(lines.size(), 1u) << "the line is drawn again at every announcement, true or false";
}

TEST_F(OverlaysTest, TheRequestFailedPageCoversTheScreenAndItsButtonQuits) {
    Game::SendEvent(GameEvents::IsNetworkRequestFailed, true);
    ui().RunFrames(1);
    EXPECT_TRUE(ui().IsActive("page_networkRequestFailed"));
    // The driver refuses to click what is covered, so the exception is the proof that the page
    // lies over the bar.
    EXPECT_THROW(ui().Click("ui_bottom/btn_main"), engine::DriverError);
    EXPECT_FALSE(engine::App::Of(run.engine).QuitRequested());
    ui().Click("page_networkRequestFailed/btn_exitGame");
    EXPECT_TRUE(engine::App::Of(run.engine).QuitRequested());
    Game::SendEvent(GameEvents::IsNetworkRequestFailed, false);
    EXPECT_FALSE(ui().IsActive("page_networkRequestFailed"));
}

// Builds its own run instead of using the fixture, which would already have passed the moment when
// the cover is up.
TEST(OverlaysStartUp, TheSaveCoverIsUpUntilTheLoadAndASecondSceneStartHandlesEachTipOnce) {
    TempFolder data;
    GameRun run(data.Path(), 7);
    run.Start();
    // The instance is tested first because the game may not exist yet in the early frames.
    run.engine.RunUntil([] { return Game::TryInstance() && Game::TryInstance()->StartUpDone(); }, 60);
    EXPECT_TRUE(run.driver->IsActive("page_pullSaves"));
    run.engine.RunUntil([&] { return run.Usable(); }, 600);

    run.StartUntilUsable(); // the second start in one process
    auto log = engine::LogCapture::Start();
    // One step past the last tip, used to count the handlers: if those of the first scene were
    // still registered, the error would be logged twice.
    Game::SendEvent(GameEvents::showTips, 41);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "tip 41"), 1);
    Game::SendEvent(GameEvents::showTips, 2);
    EXPECT_TRUE(run.driver->IsActive("page_tips/img_tips"));
}

} // namespace
