/*
 * Connects the start button to a callback supplied by the owner.
 */
#include "ui/war/View_BattleStart.h"

#include "core/assets/AudioManager.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "ui/UiBind.h"

View_BattleStart::View_BattleStart(AOT::Views::IView* view, std::function<void()> onBattleStart, bool display)
    : UiBase(view, display, "View_BattleStart") {
    btn_battleStart = UiBind::Control<engine::Button>(*view, "btn_battleStart");
    // The listener owns the callback and does not capture this; with an empty callback a click
    // just plays the sound.
    btn_battleStart->AddListener(Life(), [onBattleStart = std::move(onBattleStart)] {
        Game::AudioManager().PlayWarDrum2();
        if (onBattleStart)
            onBattleStart();
    });
}
