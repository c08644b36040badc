#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <functional>

namespace engine {
class Button;
}

// The shop entry of the prepare bar: the tech upgrade window and the hero shop.
class View_ShoppingEntry final : public AOT::BaseUis::UiBase {
public:
    View_ShoppingEntry(AOT::Views::IView* view, std::function<void()> showBuyTecWin,
                       std::function<void()> showBuyHeroWin, bool display);

private:
    engine::Handle<engine::Button> btn_buyTec;
    engine::Handle<engine::Button> btn_buyHero;
};
