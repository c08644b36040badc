#pragma once

#include "core/views/UiBase.h"

#include <memory>
#include <vector>

class ChestRewardData;

// What the player has just received: the sums of YuanBao, YuQue and chest kinds 0 to 4, and one item per
// hero-card and tech-card reward. Closed only by its button. Every fill first clears the amount rows, so a
// fill over an open window shows only what this occasion gave.
class Window_Reward final : public AOT::BaseUis::UiBase {
public:
    class View_RewardField;
    class Prefab_HeroReward;
    class Prefab_TecReward;

    Window_Reward(AOT::Views::IView* view, bool display);
    ~Window_Reward() override;

    // The chests just opened (the profile's chest rewards).
    void SetChestRewardWin();
    // The war skip's tally.
    void SetSkipRewardWin();
    // The gift code's tally.
    void SetCDKeyRewardWin();
    // The finished war's tally.
    void SetStageRewardWin();

    View_RewardField& RewardField() const { return *_viewRewardField; }

private:
    void Fill(const std::vector<ChestRewardData>& rewards);

    std::unique_ptr<View_RewardField> _viewRewardField;
};
