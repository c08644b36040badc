#pragma once

#include "engine/base/Handle.h"
#include "ui/hero/View_HeroCardInfoWin.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// The hero window's picture, name, class, quality, star, duplicates held and the next star's costs.
class Page_Hero::View_HeroCardInfoWin::View_BaseInfo final : public AOT::BaseUis::UiBase {
public:
    View_BaseInfo(AOT::Views::IView* view, bool display);
    void Fill(const HeroCard& card);

private:
    engine::Handle<engine::Image> _imgHeroCard;
    engine::Handle<engine::Text> _textHeroCardName;
    engine::Handle<engine::Image> _imgHeroClass;
    engine::Handle<engine::Image> _imgQuality;
    engine::Handle<engine::Text> _textStar;
    engine::Handle<engine::Text> _textNumC;
    engine::Handle<engine::Text> _textNumUpC;
    engine::Handle<engine::Text> _textNumUpY;
};
