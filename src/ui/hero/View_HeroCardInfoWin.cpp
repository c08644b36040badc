/*
 * Runs the window for a single hero card. SetHeroCard and the card update event both lead to
 * Refill, which fetches the card and hands it to the three child views. The star button passes the
 * request to PlayerDataController and repaints nothing itself.
 */
#include "ui/hero/View_HeroCardInfoWin.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "profile/cards/HeroCardManager.h"
#include "profile/controller/PlayerDataController.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "ui/UiBind.h"
#include "ui/hero/View_HeroBaseInfo.h"
#include "ui/hero/View_SkillInfo.h"
#include "ui/hero/View_Stats.h"

Page_Hero::View_HeroCardInfoWin::View_HeroCardInfoWin(AOT::Views::IView* view, std::function<void()> onExit,
                                                      bool display)
    : UiBase(view, display, "View_HeroCardInfoWin") {
    _viewBaseInfo = std::make_unique<View_BaseInfo>(&view->Get<AOT::Views::View>("view_baseInfo"), true);
    _viewStats = std::make_unique<View_Stats>(&view->Get<AOT::Views::View>("view_stats"), true);
    _viewSkillInfo = std::make_unique<View_SkillInfo>(&view->Get<AOT::Views::View>("view_skillInfo"), true);
    UiBind::OnClickSilent(view->Get<engine::Button>("btn_exit"), std::move(onExit));
    // The id is read at the click, so the one handler serves whichever hero the window was last
    // given.
    UiBind::OnClick(view->Get<engine::Button>("btn_upStar"), [this] {
        if (_heroId)
            Game::GetController<PlayerDataController>().HeroCardUpStar(*_heroId);
    });
    Game::RegEvent(GameEvents::P_HeroCard_Update, view->GetView().Life(),
                   [this](const AOT::Utls::ObjectBag&) { Refill(); });
}

// Defaulted here because destroying the unique_ptr members needs the complete child classes, which
// the header just declares.
Page_Hero::View_HeroCardInfoWin::~View_HeroCardInfoWin() = default;

void Page_Hero::View_HeroCardInfoWin::SetHeroCard(int heroId) {
    _heroId = heroId;
    Refill();
}

void Page_Hero::View_HeroCardInfoWin::Refill() {
    if (!_heroId)
        return;
    const HeroCard* card = Game::World().PlayerData().HeroCardManager().GetHeroCard(*_heroId);
    // An id without a card leaves the previous contents on display.
    if (!card)
        return;
    _viewBaseInfo->Fill(*card);
    _viewStats->Fill(*card);
    _viewSkillInfo->Fill(*card);
}
