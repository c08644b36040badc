#pragma once

#include "engine/base/Handle.h"
#include "ui/hero/View_HeroCardInfoWin.h"

#include <array>

namespace engine {
class Text;
}

// The hero window's normal attack and the class's skill at each star 0 to 5.
class Page_Hero::View_HeroCardInfoWin::View_SkillInfo final : public AOT::BaseUis::UiBase {
public:
    static constexpr int kStars = 6;

    View_SkillInfo(AOT::Views::IView* view, bool display);
    // A class without its class row, skill table or a skill row for a star 0 to 5 throws std::out_of_range.
    void Fill(const HeroCard& card);

private:
    engine::Handle<engine::Text> _textName;
    engine::Handle<engine::Text> _textInfo;
    std::array<engine::Handle<engine::Text>, kStars> _textNames;
    std::array<engine::Handle<engine::Text>, kStars> _textInfos;
};
