// The main page: the war kind and its single start button, the skips, the story attempts and the group
// selector, with the run model's and the ad service's calls recorded.
#include "core/data/Config.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/util/NumberText.h"
#include "profile/controller/PlayerDataController.h"
#include "profile/wealth/GroupTimesManager.h"
#include "profile/wealth/StoryStageTimes.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "ui/MenuFixture.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using MainPageTest = MenuTest;
using Strings = std::vector<std::string>;

// The kind buttons reveal a start button and the start buttons begin the run. The recorded types
// show btn_storyStage's run as 1 and btn_stage's as 0. Group 2 is chosen once and holds for both
// starts, since changing the kind does not reset the group.
TEST_F(MainPageTest, TheWarKindIsWrittenAndShowsExactlyItsStartButtonWhichStartsTheSelectedGroup) {
    EXPECT_FALSE(Shown("page_main/btn_startStage"));
    EXPECT_FALSE(Shown("page_main/btn_startStoryStage"));
    Click("page_main/btn_storyStage");
    EXPECT_TRUE(Shown("page_main/btn_startStoryStage"));
    EXPECT_FALSE(Shown("page_main/btn_startStage"));
    Click("page_main/view_groupField/btn_select2");
    EXPECT_TRUE(Shown("page_main/btn_startStoryStage")) << "a group choice keeps the kind";
    Click("page_main/btn_startStoryStage");
    Click("page_main/btn_stage");
    EXPECT_TRUE(Shown("page_main/btn_startStage"));
    EXPECT_FALSE(Shown("page_main/btn_startStoryStage"));
    Click("page_main/btn_startStage");
    EXPECT_EQ(calls->stageTypes, (std::vector<int>{1, 0}));
    EXPECT_EQ(calls->made, (Strings{"startWar 2", "startWar 2"}));
}

TEST_F(MainPageTest, ShowingThePageHidesBothStartButtonsAndAnnouncesTheVideoOfferAgain) {
    // Choosing a kind first puts a start button on screen, so the checks below prove that showing
    // the page again hides it.
    Click("page_main/btn_stage");
    // The count is shared because the handler stays registered with the game and may outlive this
    // function's locals. Registration comes after the page was first shown, so the expected 1 is
    // the announcement of the return from the chest tab.
    auto offers = std::make_shared<int>(0);
    Game::RegEvent(GameEvents::P_StoryStageTimesAd_Update,
                   [offers](const AOT::Utls::ObjectBag&) { ++*offers; });
    Click("ui_bottom/btn_chest");
    Click("ui_bottom/btn_main");
    EXPECT_FALSE(Shown("page_main/btn_startStage"));
    EXPECT_FALSE(Shown("page_main/btn_startStoryStage"));
    EXPECT_EQ(*offers, 1);
}

TEST_F(MainPageTest, TheSelectorMovesItsMarkAndTheSkipsAskForTheSelectedGroup) {
    EXPECT_TRUE(Shown("page_main/view_groupField/obj_cue1"));
    Click("page_main/view_groupField/btn_select3");
    // Checks the old mark as well as the new one: with group 3 chosen, cues 1 and 2 must be off.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(Shown("page_main/view_groupField/obj_cue" + std::to_string(k)), k == 3) << k;
    Click("page_main/btn_skipWarByPaying");
    // The paying skip calls skipWar at once, while the free one first plays video 1 and skips when
    // its reward event arrives. Group 2 is selected between the two, and the record says "skipWar
    // 2 free", so the group is read at the reward and not at the click.
    Click("page_main/btn_skipWarByFree");
    Click("page_main/view_groupField/btn_select2");
    Game::SendEvent(GameEvents::AdOnRewardVerify_1);
    EXPECT_EQ(calls->made, (Strings{"skipWar 3 paying", "video 1", "skipWar 2 free"}));
    // Searches for the price inside the label, so the wording around the number can change freely.
    EXPECT_NE(Read("page_main/btn_skipWarByPaying/label").find(engine::FormatInt(Game::Config().NoAdPaying)),
              std::string::npos);
}

TEST_F(MainPageTest, AFreeSkipWithoutAttemptsShowsTipThirteenAndPlaysNoVideo) {
    GroupTimesManager& times = Game::World().PlayerData().GroupTimesManager();
    // Group 1 is the one selected on a new page, so its attempts are the ones to use up. The text
    // then reads 0 without another click, which means the page follows the count by itself.
    while (times.Get(1) > 0)
        times.Reduce(1);
    EXPECT_EQ(Read("page_main/view_groupField/text_group1times"), "0");
    Click("page_main/btn_skipWarByFree");
    EXPECT_EQ(LastTip(), 13);
    // Neither a video nor a skip may be recorded; the tip is the whole reaction.
    EXPECT_TRUE(calls->made.empty());
}

TEST_F(MainPageTest, TheStoryAttemptsReadAsTheDaysCountAndTheStoryNameHidesAtZero) {
    StoryStageTimes& story = Game::World().PlayerData().StoryStageTimes();
    const int start = story.Times();
    // With no attempts at the start, the name would already be hidden and the checks before the
    // loop could not hold.
    ASSERT_GT(start, 0);
    EXPECT_EQ(Read("page_main/text_storyTimes"), "今日剩余次数：" + engine::FormatInt(start));
    EXPECT_TRUE(Shown("page_main/text_storyBoss"));
    EXPECT_FALSE(Read("page_main/text_storyBoss").empty());
    while (story.Times() > 0)
        story.ReduceTimes();
    EXPECT_EQ(Read("page_main/text_storyTimes"), "今日剩余次数：0");
    EXPECT_FALSE(Shown("page_main/text_storyBoss"));
    // The video button depends on the attempts videos can still give, which come from the game's
    // data. The test therefore accepts either state and clicks only when the button is there.
    EXPECT_EQ(Shown("page_main/btn_storyStageAd"), story.AdTimes() > 0);
    if (story.AdTimes() > 0) {
        Click("page_main/btn_storyStageAd");
        EXPECT_EQ(calls->made, (Strings{"video 3"}));
    }
}

TEST_F(MainPageTest, TheCharactersLinesComeFromTheirListsWhenTheTimerFires) {
    // Which line comes up is not fixed here, so each reading is checked for membership in its
    // list. Five rounds give several picks a chance to show a line from elsewhere. The events are
    // sent directly, so no timer has to run.
    for (int i = 0; i < 5; ++i) {
        Game::SendEvent(GameEvents::NPCxiaobing_Talk);
        Game::SendEvent(GameEvents::NPCdafashi_Talk);
        const auto& a = Game::Config().NPCXiaobing;
        const auto& b = Game::Config().NPCDafashi;
        EXPECT_NE(std::find(a.begin(), a.end(), Read("page_main/text_xiaobing")), a.end());
        EXPECT_NE(std::find(b.begin(), b.end(), Read("page_main/text_dafashi")), b.end());
    }
}

} // namespace
