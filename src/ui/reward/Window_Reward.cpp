/*
 * Fills the reward window from one of four sources through a single path. Each public setter hands
 * its source's bundles to Fill, which clears the amount rows and then rebuilds rows and lists. The
 * setters only fill; none of them makes the window visible.
 */
#include "ui/reward/Window_Reward.h"

#include "core/assets/AudioManager.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "profile/chests/ChestManager.h"
#include "profile/chests/RewardTally.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "ui/UiBind.h"
#include "ui/reward/View_RewardField.h"

Window_Reward::Window_Reward(AOT::Views::IView* view, bool display) : UiBase(view, display, "Window_Reward") {
    _viewRewardField =
        std::make_unique<View_RewardField>(&view->Get<AOT::Views::View>("view_rewardField"), true);
    // The amount rows are emptied before the window hides; the item lists are left for the next
    // Fill to clear.
    UiBind::OnClick(view->Get<engine::Button>("btn_closeWin"), [this] {
        _viewRewardField->ResetBaseReward();
        Hide();
    });
}

// Defined here because View_RewardField is only declared in the header, and the unique_ptr needs
// the full type to delete it.
Window_Reward::~Window_Reward() = default;

void Window_Reward::SetChestRewardWin() {
    Fill(Game::World().PlayerData().ChestManager().ChestRewardDatas());
}

void Window_Reward::SetSkipRewardWin() {
    Fill(Game::SkipChestCounter().ChestRewardDatas());
}

void Window_Reward::SetCDKeyRewardWin() {
    Fill(Game::CdKeyRewardCounter().ChestRewardDatas());
}

void Window_Reward::SetStageRewardWin() {
    Fill(Game::StageRewardCounter().ChestRewardDatas());
}

void Window_Reward::Fill(const std::vector<ChestRewardData>& rewards) {
    // A copy: the lists' fills look up the tables, and nothing there may change the bundles under us.
    const std::vector<ChestRewardData> bundles = rewards;
    // Has to come before SetBaseReward, which skips sums of 0: a row shown by an earlier fill
    // would otherwise keep its old amount.
    _viewRewardField->ResetBaseReward();
    _viewRewardField->SetBaseReward(bundles);
    _viewRewardField->SetHeroList(bundles);
    _viewRewardField->SetTecList(bundles);
}
