#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <functional>

namespace engine {
class Button;
}

// The story-chest window: a video for run coins (silent button; the reward's event closes the window), or
// leave it (with the click sound).
class View_StoryWin final : public AOT::BaseUis::UiBase {
public:
    View_StoryWin(AOT::Views::IView* view, std::function<void()> playAd, bool display);

private:
    engine::Handle<engine::Button> btn_exit;
    engine::Handle<engine::Button> btn_ad;
};
