/*
 * Assembles the battle view from an energy bar, which it owns as a child view, and a help button
 * that passes its click to the callback given at construction.
 */
#include "ui/war/View_Playing.h"

#include "core/views/View.h"
#include "engine/ui/Button.h"
#include "ui/UiBind.h"
#include "ui/war/View_EnergyBar.h"

View_Playing::View_Playing(AOT::Views::IView* view, std::function<void()> help3, bool display)
    : UiBase(view, display, "View_Playing") {
    view_energyBar = std::make_unique<View_EnergyBar>(&view->Get<AOT::Views::View>("view_energyBar"), true);
    btn_help = UiBind::Control<engine::Button>(*view, "btn_help");
    UiBind::OnClick(*btn_help.Get(), std::move(help3));
}

View_Playing::~View_Playing() = default;
