#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <functional>

namespace engine {
class Button;
}

// The pause window: leave the war (with the click sound) or go on (silent).
class View_PauseWin final : public AOT::BaseUis::UiBase {
public:
    View_PauseWin(AOT::Views::IView* view, std::function<void()> onWarExitInPause,
                  std::function<void()> onWarContinue, bool display);

private:
    engine::Handle<engine::Button> btn_exitWar;
    engine::Handle<engine::Button> btn_closeWin;
};
