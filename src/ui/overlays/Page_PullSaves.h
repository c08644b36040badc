#pragma once

#include "core/views/UiBase.h"

// The opaque cover shown while the save is being pulled; it binds nothing.
class Page_PullSaves final : public AOT::BaseUis::UiBase {
public:
    Page_PullSaves(AOT::Views::IView* view, bool display) : UiBase(view, display, "Page_PullSaves") {}
};
