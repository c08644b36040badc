/*
 * Controls the window for a single tech card. SetTecCard and the card update event both end in
 * Refill, which passes the profile's card to the body view. The level button hands the request to
 * PlayerDataController without touching the display.
 */
#include "ui/hero/View_TecCardInfoWin.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "profile/cards/TecCardManager.h"
#include "profile/controller/PlayerDataController.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "ui/UiBind.h"
#include "ui/hero/View_TecBaseInfo.h"

Page_Hero::View_TecCardInfoWin::View_TecCardInfoWin(AOT::Views::IView* view, std::function<void()> onExit,
                                                    bool display)
    : UiBase(view, display, "View_TecCardInfoWin") {
    _viewBaseInfo = std::make_unique<View_BaseInfo>(&view->Get<AOT::Views::View>("view_baseInfo"), true);
    UiBind::OnClickSilent(view->Get<engine::Button>("btn_exit"), std::move(onExit));
    UiBind::OnClick(view->Get<engine::Button>("btn_upLevel"), [this] {
        // Before the first SetTecCard there is no id, and the click then requests nothing.
        if (_tecId)
            Game::GetController<PlayerDataController>().TecCardUpLevel(*_tecId);
    });
    Game::RegEvent(GameEvents::P_TecCard_Update, view->GetView().Life(),
                   [this](const AOT::Utls::ObjectBag&) { Refill(); });
}

// Defaulted here because the unique_ptr member needs the complete View_BaseInfo to destroy it.
Page_Hero::View_TecCardInfoWin::~View_TecCardInfoWin() = default;

void Page_Hero::View_TecCardInfoWin::SetTecCard(int tecId) {
    _tecId = tecId;
    Refill();
}

void Page_Hero::View_TecCardInfoWin::Refill() {
    if (!_tecId)
        return;
    // When the profile has no card for the id, the body keeps its earlier contents.
    if (const TecCard* card = Game::World().PlayerData().TecCardManager().GetTecCard(*_tecId))
        _viewBaseInfo->Fill(*card);
}
