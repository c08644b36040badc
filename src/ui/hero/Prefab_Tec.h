#pragma once

#include "engine/base/Handle.h"
#include "ui/hero/View_Tec.h"

class TecCard;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// One tech card of the grid: picture, title, level, the lock (level 0) and the upgradable mark.
class Page_Hero::View_Tec::Prefab_Tec final : public AOT::BaseUis::UiBase {
public:
    explicit Prefab_Tec(AOT::Views::IView* view);

    // Fills from the card; the button's click (sound first) hands the card's tech id to onCardClick.
    void SetCard(const TecCard& card, const CardClick& onCardClick);

private:
    engine::Handle<engine::Image> _imgImg;
    engine::Handle<engine::Text> _textTitle;
    engine::Handle<engine::Text> _textLevel;
    engine::Handle<engine::GameObject> _imgLock;
    engine::Handle<engine::GameObject> _imgUpgradable;
    engine::Handle<engine::Button> _btnTecCard;
};
