/*
 * Wires two buttons: leaving is handled here, while the video click goes straight to the given
 * callback.
 */
#include "ui/war/View_StoryWin.h"

#include "core/assets/AudioManager.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "ui/UiBind.h"

View_StoryWin::View_StoryWin(AOT::Views::IView* view, std::function<void()> playAd, bool display)
    : UiBase(view, display, "View_StoryWin") {
    btn_exit = UiBind::Control<engine::Button>(*view, "btn_exit");
    btn_ad = UiBind::Control<engine::Button>(*view, "btn_ad");
    btn_exit->AddListener(Life(), [this] {
        Game::AudioManager().PlayClick();
        Hide();
    });
    // Nothing in this click hides the window, so it stays up while the callback does its work.
    UiBind::OnClickSilent(*btn_ad.Get(), std::move(playAd));
}
