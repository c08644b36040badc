/*
 * Wraps the offer list in a window with a close and a redraw button. The list refreshes itself on
 * its own event, so the redraw just asks the controller and touches no item here.
 */
#include "ui/war/View_BuyHeroWin.h"

#include "core/assets/AudioManager.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "run/controllers/StageController.h"
#include "ui/UiBind.h"
#include "ui/war/View_CardField.h"

namespace {

constexpr int kRedrawCost = 2;

} // namespace

View_BuyHeroWin::View_BuyHeroWin(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_BuyHeroWin") {
    btn_closeWin = UiBind::Control<engine::Button>(*view, "btn_closeWin");
    btn_reset = UiBind::Control<engine::Button>(*view, "btn_reset");
    view_cardField = std::make_unique<View_CardField>(&view->Get<AOT::Views::View>("view_cardField"), true);
    btn_closeWin->AddListener(Life(), [this] { Hide(); });
    btn_reset->AddListener(Life(), [this] {
        Game::AudioManager().PlayClick();
        SetPubCardList();
    });
}

// Defined here because the unique_ptr needs the complete View_CardField, which the header merely
// declares.
View_BuyHeroWin::~View_BuyHeroWin() = default;

void View_BuyHeroWin::SetPubCardList() {
    Game::GetController<StageController>().SetPubCardList(kRedrawCost);
}
