#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

namespace engine {
class Text;
}

// The wall's hit points and their maximum, re-read from the run's wall when it is set or hit.
class View_GreatWall final : public AOT::BaseUis::UiBase {
public:
    View_GreatWall(AOT::Views::IView* view, bool display);

private:
    void Refresh();

    engine::Handle<engine::Text> text_hP;
    engine::Handle<engine::Text> text_hPM;
};
