/*
 * Offers tech candidates through the embedded field and hides the window as soon as there is
 * nothing to offer. The free draw and the paid redraw both end in Draw(); they differ only in the
 * coins that SetTecList() has to take first.
 */
#include "ui/war/View_UnlockTecWin.h"

#include "core/assets/AudioManager.h"
#include "core/data/Config.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberText.h"
#include "run/controllers/StageController.h"
#include "ui/UiBind.h"
#include "ui/war/View_TecField.h"

View_UnlockTecWin::View_UnlockTecWin(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_UnlockTecWin") {
    btn_reset = UiBind::Control<engine::Button>(*view, "btn_reset");
    text_resetCost = UiBind::Control<engine::Text>(*view, "text_resetCost");
    view_tecField = std::make_unique<View_TecField>(&view->Get<AOT::Views::View>("view_tecField"), true);
    UiBind::SetText(text_resetCost, engine::FormatInt(Game::Config().ResetTecCost));
    btn_reset->AddListener(Life(), [this] {
        Game::AudioManager().PlayClick();
        SetTecList();
    });
}

// Defined here because the unique_ptr's deleter needs the complete View_TecField, which the header
// only forward-declares.
View_UnlockTecWin::~View_UnlockTecWin() = default;

bool View_UnlockTecWin::InitSetTecList() {
    return Draw();
}

void View_UnlockTecWin::SetTecList() {
    if (Game::GetController<StageController>().DecreaseCoin(Game::Config().ResetTecCost))
        Draw();
}

bool View_UnlockTecWin::Draw() {
    // The window's hide goes first on each candidate's button: the unlock's events then find it shut.
    if (view_tecField->SetTecList([this, life = Life()] {
            if (life.Alive())
                Hide();
        }) > 0)
        return true;
    Hide();
    return false;
}
