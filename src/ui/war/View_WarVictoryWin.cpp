/*
 * Puts the clearing of the war in front of the caller's callback on the return button.
 */
#include "ui/war/View_WarVictoryWin.h"

#include "core/assets/AudioManager.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "run/controllers/MainController.h"
#include "ui/UiBind.h"

View_WarVictoryWin::View_WarVictoryWin(AOT::Views::IView* view, std::function<void()> toMainPage,
                                       bool display)
    : UiBase(view, display, "View_WarVictoryWin") {
    btn_toMainPage = UiBind::Control<engine::Button>(*view, "btn_returnToMain");
    // Bound silently because the lambda plays the click itself, after ClearWar(). An empty
    // callback still clears the war.
    UiBind::OnClickSilent(*btn_toMainPage.Get(), [toMainPage = std::move(toMainPage)] {
        Game::GetController<MainController>().ClearWar();
        Game::AudioManager().PlayClick();
        if (toMainPage)
            toMainPage();
    });
}
