#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class Text;
}

// The boss's banner: its name and words, up for five seconds of game time after it is shown.
class View_BossComing final : public AOT::BaseUis::UiBase {
public:
    View_BossComing(AOT::Views::IView* view, bool display);

    // Shows the banner, then writes the monster's name and words (an id the table lacks is reported).
    void SetViewAndShow(int monsterId);

protected:
    void OnUiShow() override;
    void OnUiHide() override;

private:
    engine::Routine HideLater();

    engine::Handle<engine::Text> text_name;
    engine::Handle<engine::Text> text_info;
};
