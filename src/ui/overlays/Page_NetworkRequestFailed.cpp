/*
 * Binds the exit button to quitting the application. The engine is reached through the page's own
 * object when the tap comes, not at construction.
 */
#include "ui/overlays/Page_NetworkRequestFailed.h"

#include "engine/app/App.h"
#include "engine/base/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/UiBind.h"

Page_NetworkRequestFailed::Page_NetworkRequestFailed(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "Page_NetworkRequestFailed") {
    UiBind::OnClick(view->Get<engine::Button>("btn_exitGame"),
                    [this] { engine::App::Of(GetGameObject().GetEngine()).Quit(); });
}
