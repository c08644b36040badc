/*
 * Handles the window around the offers: closing it, asking for a reset and showing the reset
 * price. The reset button only calls the controller. The price text follows
 * P_MerchantTimes_Update, while the nested View_Goods follows the offers through an event of its
 * own.
 */
#include "ui/chest/View_Merchant.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "profile/controller/PlayerDataController.h"
#include "profile/merchant/MerchantTimes.h"
#include "profile/world/PlayerData.h"
#include "profile/world/World.h"
#include "ui/UiBind.h"
#include "ui/chest/View_Goods.h"

Page_Chest::View_Merchant::View_Merchant(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_Merchant") {
    UiBind::OnClick(view->Get<engine::Button>("btn_close"), [this] { Hide(); });
    UiBind::OnClick(view->Get<engine::Button>("btn_reset"),
                    [] { Game::GetController<PlayerDataController>().ResetMerchant(); });
    _textResetCost = UiBind::Control<engine::Text>(*view, "text_resetCost");
    _viewGoods = std::make_unique<View_Goods>(&view->Get<AOT::Views::View>("view_goods"), true);
    // The price is read from the profile when the event comes, so before the first one the text is
    // still the template's.
    Game::RegEvent(GameEvents::P_MerchantTimes_Update, view->GetView().Life(),
                   [this](const AOT::Utls::ObjectBag&) {
                       UiBind::SetText(_textResetCost,
                                       engine::FormatInt(Game::World().PlayerData().MerchantTimes().price()));
                   });
}

// Defined here, where View_Goods is a complete type, as the unique_ptr needs it to delete the
// view.
Page_Chest::View_Merchant::~View_Merchant() = default;
