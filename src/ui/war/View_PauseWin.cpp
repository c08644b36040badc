/*
 * Binds the pause window's two buttons to callbacks handed in by its owner. The window keeps no
 * pause state of its own, so resuming or leaving is entirely the callbacks' work.
 */
#include "ui/war/View_PauseWin.h"

#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "ui/UiBind.h"

View_PauseWin::View_PauseWin(AOT::Views::IView* view, std::function<void()> onWarExitInPause,
                             std::function<void()> onWarContinue, bool display)
    : UiBase(view, display, "View_PauseWin") {
    btn_exitWar = UiBind::Control<engine::Button>(*view, "btn_exitWar");
    btn_closeWin = UiBind::Control<engine::Button>(*view, "btn_closeWin");
    UiBind::OnClick(*btn_exitWar.Get(), std::move(onWarExitInPause));
    UiBind::OnClickSilent(*btn_closeWin.Get(), std::move(onWarContinue));
}
