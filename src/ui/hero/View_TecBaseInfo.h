/*
 * Declares the panel that shows one tech card's details, through handles bound at construction and
 * written by Fill.
 */
#pragma once

#include "engine/base/Handle.h"
#include "ui/hero/View_TecCardInfoWin.h"

class TecCard;
namespace engine {
class Image;
class Text;
} // namespace engine

// The tech window's body.
class Page_Hero::View_TecCardInfoWin::View_BaseInfo final : public AOT::BaseUis::UiBase {
public:
    View_BaseInfo(AOT::Views::IView* view, bool display);
    // Stores no reference to the card, so a later change needs another call.
    void Fill(const TecCard& card);

private:
    engine::Handle<engine::Image> _imgImg;
    engine::Handle<engine::Text> _textTitle;
    engine::Handle<engine::Text> _textEffect;
    engine::Handle<engine::Text> _textLevel;
    engine::Handle<engine::Text> _textNumC;
    engine::Handle<engine::Text> _textNumUpC;
    engine::Handle<engine::Text> _textNumUpY;
};
