#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <functional>

namespace engine {
class Button;
}

// The defeat window: its button (with the click sound) leaves for the main page; the run was cleared already.
class View_WarDefeatWin final : public AOT::BaseUis::UiBase {
public:
    View_WarDefeatWin(AOT::Views::IView* view, std::function<void()> toMainPage, bool display);

private:
    engine::Handle<engine::Button> btn_toMainPage;
};
