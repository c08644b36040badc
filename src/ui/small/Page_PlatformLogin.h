#pragma once

#include "core/views/UiBase.h"

// A login page built hidden that nothing shows; its button has no action.
class Page_PlatformLogin final : public AOT::BaseUis::UiBase {
public:
    Page_PlatformLogin(AOT::Views::IView* view, bool display);
};
