#pragma once

#include "ui/hero/Page_Hero.h"

#include <functional>
#include <memory>
#include <optional>

class HeroCard;

// The hero-card window: the card's base values, stats and skills, and the button that raises its star. It
// keeps the card's hero id and looks the card up at every refill, so it always shows the profile's current
// card (also after a reload); with no card kept a refill does nothing.
class Page_Hero::View_HeroCardInfoWin final : public AOT::BaseUis::UiBase {
public:
    class View_BaseInfo;
    class View_Stats;
    class View_SkillInfo;

    View_HeroCardInfoWin(AOT::Views::IView* view, std::function<void()> onExit, bool display);
    ~View_HeroCardInfoWin() override;

    // Keeps the hero id, then fills all three views from the profile's card.
    void SetHeroCard(int heroId);
    // Fills again from the card of the kept id ("P_HeroCard_Update", also while hidden).
    void Refill();
    std::optional<int> HeroId() const { return _heroId; }

private:
    std::optional<int> _heroId;
    std::unique_ptr<View_BaseInfo> _viewBaseInfo;
    std::unique_ptr<View_Stats> _viewStats;
    std::unique_ptr<View_SkillInfo> _viewSkillInfo;
};
