/*
 * Connects the two shop buttons to the callbacks that open their windows. Both go through one
 * helper, so each click plays the sound first and then runs its callback.
 */
#include "ui/war/View_ShoppingEntry.h"

#include "core/assets/AudioManager.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "ui/UiBind.h"

namespace {

// The action moves into the listener, which keeps it for later clicks. With an empty action the
// button still clicks but opens nothing.
void ClickThen(engine::Button& button, engine::Lifetime life, std::function<void()> action) {
    button.AddListener(std::move(life), [action = std::move(action)] {
        Game::AudioManager().PlayClick();
        if (action)
            action();
    });
}

} // namespace

View_ShoppingEntry::View_ShoppingEntry(AOT::Views::IView* view, std::function<void()> showBuyTecWin,
                                       std::function<void()> showBuyHeroWin, bool display)
    : UiBase(view, display, "View_ShoppingEntry") {
    btn_buyTec = UiBind::Control<engine::Button>(*view, "btn_buyTec");
    btn_buyHero = UiBind::Control<engine::Button>(*view, "btn_buyHero");
    ClickThen(*btn_buyTec.Get(), Life(), std::move(showBuyTecWin));
    ClickThen(*btn_buyHero.Get(), Life(), std::move(showBuyHeroWin));
}
