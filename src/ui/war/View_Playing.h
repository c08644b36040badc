#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <functional>
#include <memory>

namespace engine {
class Button;
}

class View_EnergyBar;

// The battle view, up while a battle runs: the energy bar and a help button.
class View_Playing final : public AOT::BaseUis::UiBase {
public:
    View_Playing(AOT::Views::IView* view, std::function<void()> help3, bool display);
    ~View_Playing() override;

private:
    std::unique_ptr<View_EnergyBar> view_energyBar;
    engine::Handle<engine::Button> btn_help;
};
