#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <functional>

namespace engine {
class Button;
}

// The victory window: its button clears the won war, plays the click and leaves for the main page.
class View_WarVictoryWin final : public AOT::BaseUis::UiBase {
public:
    View_WarVictoryWin(AOT::Views::IView* view, std::function<void()> toMainPage, bool display);

private:
    engine::Handle<engine::Button> btn_toMainPage;
};
