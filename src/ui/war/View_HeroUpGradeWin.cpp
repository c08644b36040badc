/*
 * Wraps the equipment offers in a window and sends redraws to the stage controller. The offer view
 * gets CloseWin as its callback, so a finished pick hides the window and renews the store, while
 * the reset button renews it for a price and leaves the window open.
 */
#include "ui/war/View_HeroUpGradeWin.h"

#include "core/assets/AudioManager.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "run/controllers/StageController.h"
#include "ui/UiBind.h"
#include "ui/war/View_EquipField.h"

namespace {

constexpr int kPaidRedrawCost = 2;

} // namespace

View_HeroUpGradeWin::View_HeroUpGradeWin(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_HeroUpGradeWin") {
    // The callback captures this, which holds because the window owns the offer view.
    view_equipField = std::make_unique<View_EquipField>(
        &view->Get<AOT::Views::View>("view_equipField"), [this] { CloseWin(); }, true);
    btn_reset = UiBind::Control<engine::Button>(*view, "btn_reset");
    btn_reset->AddListener(Life(), [this] {
        Game::AudioManager().PlayClick();
        ResetEqStore();
    });
}

View_HeroUpGradeWin::~View_HeroUpGradeWin() = default;

void View_HeroUpGradeWin::SetStageHero(int heroId) {
    view_equipField->SetStageHero(heroId);
}

void View_HeroUpGradeWin::CloseWin() {
    Hide();
    // Cost 0 is what makes this redraw free.
    Game::GetController<StageController>().ResetEqStore(0);
}

void View_HeroUpGradeWin::ResetEqStore() {
    Game::GetController<StageController>().ResetEqStore(kPaidRedrawCost);
}
