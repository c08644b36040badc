/*
 * Finds the five tab buttons by name and gives each the callback passed for it, so the bar needs
 * to know nothing of the pages.
 */
#include "ui/bars/Ui_Bottom.h"

#include "engine/ui/Button.h"
#include "ui/UiBind.h"

Ui_Bottom::Ui_Bottom(AOT::Views::IView* view, Callback chest, Callback hero, Callback main, Callback rank,
                     Callback setting, bool display)
    : UiBase(view, display, "Ui_Bottom") {
    // The callbacks arrive by value and are moved into the listeners, so the parameters must not
    // be used after these lines.
    UiBind::OnClick(view->Get<engine::Button>("btn_chest"), std::move(chest));
    UiBind::OnClick(view->Get<engine::Button>("btn_hero"), std::move(hero));
    UiBind::OnClick(view->Get<engine::Button>("btn_main"), std::move(main));
    UiBind::OnClick(view->Get<engine::Button>("btn_rank"), std::move(rank));
    UiBind::OnClick(view->Get<engine::Button>("btn_setting"), std::move(setting));
}
