#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

namespace engine {
class Slider;
}

// The battle's energy: the slider shows energy / 10 (a real division; the template sets the range).
class View_EnergyBar final : public AOT::BaseUis::UiBase {
public:
    View_EnergyBar(AOT::Views::IView* view, bool display);

private:
    engine::Handle<engine::Slider> slider_energyBar;
};
