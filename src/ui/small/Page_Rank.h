#pragma once

#include "core/views/UiBase.h"

// The leaderboard tab: not open yet; it binds nothing.
class Page_Rank final : public AOT::BaseUis::UiBase {
public:
    Page_Rank(AOT::Views::IView* view, bool display) : UiBase(view, display, "Page_Rank") {}
};
