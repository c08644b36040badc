#pragma once

#include "engine/base/Handle.h"
#include "ui/bars/Ui_Top.h"

namespace engine {
class Text;
}

// The two balances of the top bar, each redrawn by its own update event only; until the first event they
// show the template's text.
class Ui_Top::View_Wealth final : public AOT::BaseUis::UiBase {
public:
    View_Wealth(AOT::Views::IView* view, bool display);

private:
    engine::Handle<engine::Text> _textYB;
    engine::Handle<engine::Text> _textYQ;
};
