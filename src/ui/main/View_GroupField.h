#pragma once

#include "engine/base/Handle.h"
#include "ui/main/Page_Main.h"

#include <array>
#include <functional>

// The group selector of the main page: each group's attempts left today and its selection mark.
class Page_Main::View_GroupField final : public AOT::BaseUis::UiBase {
public:
    // `select(k)` runs first on a tap of btn_select<k> (it plays the click), then the mark moves.
    View_GroupField(AOT::Views::IView* view, std::function<void(int)> select, bool display);

    // Hides the three marks, then shows group k's (1 to 3); another k shows none.
    void SetCue(int k);
    void SetGroupTimes();

private:
    std::array<engine::Handle<engine::Text>, 3> _textTimes;
    std::array<engine::Handle<engine::GameObject>, 3> _cues;
};
