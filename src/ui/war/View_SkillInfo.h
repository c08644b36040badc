#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

namespace engine {
class Text;
}

class StageHero;

// The hero card window's attack (from the class row) and the class's skill at the hero's current star.
class View_SkillInfo final : public AOT::BaseUis::UiBase {
public:
    View_SkillInfo(AOT::Views::IView* view, bool display);
    // A missing class row, skill table or skill row leaves its texts as they were (logged).
    void SetSkillInfo(const StageHero& hero);

private:
    engine::Handle<engine::Text> text_name;
    engine::Handle<engine::Text> text_info;
    engine::Handle<engine::Text> text_nameN; // "text_name0"
    engine::Handle<engine::Text> text_infoN; // "text_info0"
};
