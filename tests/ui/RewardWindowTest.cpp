// The reward window: the rows show exactly the sums that are not 0, the lists one item per reward, and every
// fill starts from cleared rows (also over an open window).
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "profile/chests/ChestRewardData.h"
#include "profile/chests/RewardTally.h"
#include "ui/MenuFixture.h"
#include "ui/UIManager.h"
#include "ui/reward/View_RewardField.h"
#include "ui/reward/Window_Reward.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// These names are parts of widget paths as well as keys: "chest1" stands for row_chest1 and its
// text_chest1. A new row has to be added here, or ShownRows will not notice it.
const char* const kRows[] = {"yuanBao", "yuQue", "chest0", "chest1", "chest2", "chest3", "chest4"};

class RewardWindowTest : public MenuTest {
protected:
    // The rows shown, by name, with their text.
    std::map<std::string, std::string> ShownRows() {
        // Hidden rows are left out, so comparing the map with an expected one checks the texts
        // shown and also that no other listed row is visible.
        std::map<std::string, std::string> rows;
        for (const char* row : kRows) {
            const std::string path = "window_reward/view_rewardField/obj_rows/row_" + std::string(row);
            if (Shown(path))
                rows[row] = Read(path + "/text_" + row);
        }
        return rows;
    }
    Window_Reward::View_RewardField& Field() { return run.Pages().WindowReward().RewardField(); }
    // The five zeros are the chest counts, one for each row from chest0 to chest4, so bundles made
    // here never show a chest row.
    static ChestRewardData Bundle(int yuanBao, int yuQue, RewardMap heroes = {}, RewardMap tecs = {}) {
        return ChestRewardData(yuanBao, yuQue, std::move(heroes), std::move(tecs), std::vector<int>(5, 0));
    }
};

using Rows = std::map<std::string, std::string>;

TEST_F(RewardWindowTest, AGiftCodeOfYuanBaoOnlyShowsTheYuanBaoRowAndEmptyLists) {
    // The counter belongs to the game and adds up, so it is reset to make the sum exactly 100. The
    // event then opens the window and fills it from the counter.
    Game::CdKeyRewardCounter().Reset();
    Game::CdKeyRewardCounter().AddYuanBao(100);
    Game::SendEvent(GameEvents::OpenCDKey);
    EXPECT_TRUE(Shown("window_reward"));
    EXPECT_EQ(ShownRows(), (Rows{{"yuanBao", "100"}}));
    EXPECT_EQ(Field().HeroItemCount(), 0u);
    EXPECT_EQ(Field().TecItemCount(), 0u);
}

TEST_F(RewardWindowTest, ThreeBundlesOfTheSameHeroGiveThreeItemsAndOneSummedRow) {
    // The entry for hero 102 has count 0 and must not produce an item; otherwise three bundles
    // would give six items instead of three.
    const RewardMap twoOf101 = std::vector<RewardCount>{{101, 2}, {102, 0}};
    // YuanBao is summed over the bundles, 200 + 300 + 250 = 750, while heroes are not merged:
    // three items reading 2, not one reading 6. The tec entry has id 0, which is a valid id and
    // gives an item.
    const std::vector<ChestRewardData> bundles = {Bundle(200, 0, twoOf101), Bundle(300, 0, twoOf101),
                                                  Bundle(250, 0, twoOf101, std::vector<RewardCount>{{0, 1}})};
    // No event is sent here, so the window is shown by hand before its three fills are called.
    run.Pages().WindowReward().Show();
    Field().SetBaseReward(bundles);
    Field().SetHeroList(bundles);
    Field().SetTecList(bundles);
    EXPECT_EQ(ShownRows(), (Rows{{"yuanBao", "750"}}));
    ASSERT_EQ(Field().HeroItemCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::string item = "window_reward//content/prefab_heroReward[" + std::to_string(i) + "]/";
        EXPECT_EQ(Read(item + "text_heroCount"), "2");
        EXPECT_EQ(Read(item + "text_heroName"), "吕布");
    }
    EXPECT_EQ(Field().TecItemCount(), 1u);
    EXPECT_EQ(Read("window_reward//content/prefab_tecReward[0]/text_number"), "1");
}

TEST_F(RewardWindowTest, AWarSkipOfChestKindsOneAndThreeShowsThoseRowsOnly) {
    Game::SkipChestCounter().Reset();
    // The first argument is the chest kind and the second the number: kind 3 with 2 gives row
    // chest3 reading 2.
    Game::SkipChestCounter().AddStageChest(1, 1);
    Game::SkipChestCounter().AddStageChest(3, 2);
    Game::SendEvent(GameEvents::SkipWar);
    EXPECT_EQ(ShownRows(), (Rows{{"chest1", "1"}, {"chest3", "2"}}));
}

TEST_F(RewardWindowTest, AFillAfterACloseOrOverAnOpenWindowShowsOnlyWhatThisOccasionGave) {
    Game::CdKeyRewardCounter().Reset();
    Game::CdKeyRewardCounter().AddYuanBao(100);
    Game::SendEvent(GameEvents::OpenCDKey);
    // Over the open window: the earlier 100 YuanBao must not stay on screen.
    Game::SkipChestCounter().Reset();
    // The second fill comes from another counter. If rows were not cleared first, yuanBao would
    // still be shown beside chest2.
    Game::SkipChestCounter().AddStageChest(2, 1);
    Game::SendEvent(GameEvents::SkipWar);
    EXPECT_EQ(ShownRows(), (Rows{{"chest2", "1"}}));

    Click("window_reward/btn_closeWin");
    EXPECT_FALSE(Shown("window_reward"));
    // An occasion that gave nothing still opens the window, with no rows at all. The chest2 row of
    // the fill before the close must be gone as well.
    Game::CdKeyRewardCounter().Reset();
    Game::SendEvent(GameEvents::OpenCDKey);
    EXPECT_TRUE(Shown("window_reward"));
    EXPECT_EQ(ShownRows(), Rows{});
}

TEST_F(RewardWindowTest, AHeroMissingFromTheTableFailsAtItsItemAndKeepsTheItemsBefore) {
    const std::vector<ChestRewardData> bundles = {
        Bundle(0, 0, std::vector<RewardCount>{{101, 1}, {99999, 1}, {102, 1}})};
    // Items are made in list order: 101 gets its item, 99999 throws, and 102 is not reached, which
    // leaves one. Checking all ids in advance would leave none and break this rule.
    EXPECT_THROW(Field().SetHeroList(bundles), std::out_of_range);
    EXPECT_EQ(Field().HeroItemCount(), 1u);
}

} // namespace
