/*
 * Moves the energy slider whenever the energy event arrives.
 */
#include "ui/war/View_EnergyBar.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "core/views/View.h"
#include "engine/ui/Slider.h"
#include "ui/UiBind.h"

View_EnergyBar::View_EnergyBar(AOT::Views::IView* view, bool display)
    : UiBase(view, display, "View_EnergyBar") {
    slider_energyBar = UiBind::Control<engine::Slider>(*view, "slider_energyBar");
    // The event's first argument must be an int. Dividing by 10.0f keeps the fraction: 37 gives
    // 3.7, where an integer division would give 3.
    Game::RegEvent(GameEvents::Stage_EnergyBar_Value_Update, view->GetView().Life().And(Life()),
                   [this](const AOT::Utls::ObjectBag& bag) {
                       if (engine::Slider* slider = slider_energyBar.Get())
                           slider->SetValue(static_cast<float>(bag.Get<int>(0)) / 10.0f);
                   });
}
