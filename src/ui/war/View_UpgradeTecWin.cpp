/*
 * Wraps the upgrade list in a window whose close button merely hides it, so the list object
 * survives until the window itself goes.
 */
#include "ui/war/View_UpgradeTecWin.h"

#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "ui/UiBind.h"
#include "ui/war/View_UpgradeTecField.h"

View_UpgradeTecWin::View_UpgradeTecWin(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_UpgradeTecWin") {
    btn_closeWin = UiBind::Control<engine::Button>(*view, "btn_closeWin");
    view_upgradeTecField =
        std::make_unique<View_UpgradeTecField>(&view->Get<AOT::Views::View>("view_upgradeTecField"), true);
    btn_closeWin->AddListener(Life(), [this] { Hide(); });
}

// Needs the complete View_UpgradeTecField to delete it.
View_UpgradeTecWin::~View_UpgradeTecWin() = default;
