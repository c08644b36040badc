#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The tip box over every screen. The page itself stays shown; each tip writes its text into the box and shows
// it, and the box hides 3 s of wall clock later (a paused battle does not hold it). Tips are not queued: a
// later tip replaces the text at once, and the earlier tip's wait still hides the box.
class Page_Tips final : public AOT::BaseUis::UiBase {
public:
    static constexpr double kShowSeconds = 3;

    Page_Tips(AOT::Views::IView* view, bool display);

    // Config.tips[tip] in the box, shown now; hidden after kShowSeconds. A number outside Config.tips is
    // logged with the number and the box stays as it was.
    void ShowTips(int tip);

private:
    engine::Handle<engine::GameObject> _imgTips;
    engine::Handle<engine::Text> _textTips;
};
