#pragma once

#include "core/views/UiBase.h"

#include <functional>

// The bottom bar: five tab buttons, each playing the click sound, then switching to its tab page.
class Ui_Bottom final : public AOT::BaseUis::UiBase {
public:
    using Callback = std::function<void()>;

    Ui_Bottom(AOT::Views::IView* view, Callback chest, Callback hero, Callback main, Callback rank,
              Callback setting, bool display);
};
