#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

#include <array>

namespace engine {
class GameObject;
}

// The help page over the current screen: one of five pictures, closed by its button.
class Page_Help final : public AOT::BaseUis::UiBase {
public:
    Page_Help(AOT::Views::IView* view, bool display);

    // Activates picture i (1 to 5); any other number does nothing. Pictures asked for earlier stay.
    void ShowHelp(int i);

private:
    void Close();

    std::array<engine::Handle<engine::GameObject>, 5> _help;
};
