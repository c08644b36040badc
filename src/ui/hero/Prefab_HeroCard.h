#pragma once

#include "engine/base/Handle.h"
#include "ui/hero/View_CardGroup.h"

class HeroCard;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// One hero card of a grid: picture, name, quality, class, star, the lock (star 0) and the upgradable mark.
class Page_Hero::View_CardGroup::Prefab_HeroCard final : public AOT::BaseUis::UiBase {
public:
    explicit Prefab_HeroCard(AOT::Views::IView* view);

    // Fills from the card; the button's click (sound first) hands the card's hero id to onCardClick.
    void SetCard(const HeroCard& card, const CardClick& onCardClick);

private:
    engine::Handle<engine::Image> _imgHero;
    engine::Handle<engine::Text> _textHeroCardName;
    engine::Handle<engine::Image> _imgQuality;
    engine::Handle<engine::Image> _imgHeroClass;
    engine::Handle<engine::Text> _textHeroStar;
    engine::Handle<engine::GameObject> _imgLock;
    engine::Handle<engine::GameObject> _imgUpgradable;
    engine::Handle<engine::Button> _btnHeroCard;
};
