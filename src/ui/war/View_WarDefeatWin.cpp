/*
 * Binds the button named btn_returnToMain and gives it the caller's callback, adding no step of
 * its own to the click.
 */
#include "ui/war/View_WarDefeatWin.h"

#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "ui/UiBind.h"

View_WarDefeatWin::View_WarDefeatWin(AOT::Views::IView* view, std::function<void()> toMainPage, bool display)
    : UiBase(view, display, "View_WarDefeatWin") {
    btn_toMainPage = UiBind::Control<engine::Button>(*view, "btn_returnToMain");
    UiBind::OnClick(*btn_toMainPage.Get(), std::move(toMainPage));
}
