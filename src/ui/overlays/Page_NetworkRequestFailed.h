#pragma once

#include "core/views/UiBase.h"

// Shown when the save could not be pulled: the player is told to check the network and restart, and
// btn_exitGame (click sound) quits. Nothing was pushed, so the next start pulls again.
class Page_NetworkRequestFailed final : public AOT::BaseUis::UiBase {
public:
    Page_NetworkRequestFailed(AOT::Views::IView* view, bool display);
};
