/*
 * Looks up btn_login while the page is built and does nothing else with it.
 */
#include "ui/small/Page_PlatformLogin.h"

#include "core/views/IView.h"
#include "engine/ui/Button.h"

Page_PlatformLogin::Page_PlatformLogin(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "Page_PlatformLogin") {
    view->Get<engine::Button>("btn_login");
}
