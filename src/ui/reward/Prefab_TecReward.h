#pragma once

#include "engine/base/Handle.h"
#include "ui/reward/Window_Reward.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// One tech-card reward: the card picture, title and count.
class Window_Reward::Prefab_TecReward final : public AOT::BaseUis::UiBase {
public:
    explicit Prefab_TecReward(AOT::Views::IView* view);

    // Fills from the tech table's row; an id not in the table throws std::out_of_range.
    void SetPrefab(int tecId, int tecNum);

private:
    engine::Handle<engine::Image> _imgImg;
    engine::Handle<engine::Text> _textName;
    engine::Handle<engine::Text> _textNumber;
};
