#pragma once

#include "core/views/UiBase.h"
#include "engine/base/Handle.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class StageHero;

// The hero card window's card: picture, quality, name, class, star and its limit, duplicates and what the
// next star needs, grade, experience and what the next grade needs.
class View_BaseInfo final : public AOT::BaseUis::UiBase {
public:
    View_BaseInfo(AOT::Views::IView* view, bool display);
    void SetBaseInfo(const StageHero& hero);

private:
    engine::Handle<engine::Image> img_card;
    engine::Handle<engine::Image> img_qulity;
    engine::Handle<engine::Text> text_cardName;
    engine::Handle<engine::Image> img_heroClass;
    engine::Handle<engine::Text> text_star;
    engine::Handle<engine::Text> text_starLimit;
    engine::Handle<engine::Text> text_num;
    engine::Handle<engine::Text> text_numLimit;
    engine::Handle<engine::Text> text_grade;
    engine::Handle<engine::Text> text_exp;
    engine::Handle<engine::Text> text_expLimit;
};
