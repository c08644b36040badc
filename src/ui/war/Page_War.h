#pragma once

#include "core/views/UiBase.h"

#include <functional>

// Placeholder of the battle page until it is built: it keeps the callbacks the page manager hands over and
// binds nothing on its empty screen.
class Page_War final : public AOT::BaseUis::UiBase {
public:
    using Callback = std::function<void()>;

    Page_War(AOT::Views::IView* view, Callback toPageMainAndOpenWinReward, Callback showHelp2,
             Callback showHelp3, Callback showHelp4, bool display)
        : UiBase(view, display, "Page_War"),
          ToPageMainAndOpenWinReward(std::move(toPageMainAndOpenWinReward)), ShowHelp2(std::move(showHelp2)),
          ShowHelp3(std::move(showHelp3)), ShowHelp4(std::move(showHelp4)) {}

    Callback ToPageMainAndOpenWinReward;
    Callback ShowHelp2;
    Callback ShowHelp3;
    Callback ShowHelp4;
};
