#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"

namespace engine {
class Image;
class Button;
class Text;
} // namespace engine

// A unit's skill button with its icon and energy cost text.
class SkillController final : public engine::Component {
public:
    void SetSkillButtonActive(bool b);
    // Shows the cost text set to the number.
    void SetConsumeEnegry(int consumeEnegry);

    engine::Handle<engine::Image> SkillImage;
    engine::Handle<engine::Button> SkillButton;
    engine::Handle<engine::Text> ConsumeEnegry;

    std::string TypeName() const override { return "SkillController"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;
};
