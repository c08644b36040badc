#pragma once

#include "engine/base/Handle.h"
#include "ui/reward/Window_Reward.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// One hero-card reward: the card picture, name, quality frame, class icon and count.
class Window_Reward::Prefab_HeroReward final : public AOT::BaseUis::UiBase {
public:
    explicit Prefab_HeroReward(AOT::Views::IView* view);

    // Fills from the hero table's row; an id not in the table throws std::out_of_range.
    void SetPrefab(int heroId, int heroCount);

private:
    engine::Handle<engine::Image> _imgHero;
    engine::Handle<engine::Text> _textHeroName;
    engine::Handle<engine::Image> _imgQuality;
    engine::Handle<engine::Image> _imgHeroClass;
    engine::Handle<engine::Text> _textHeroCount;
};
