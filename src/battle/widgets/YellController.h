#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <array>

// A monster's hit reaction: one of nine pictures, drawn anew at every hit, kept until the next hit or Hide.
// The images are this controller's alone: it remembers which one it showed, so a hit touches only the image
// going and the one coming (a monster under fire is hit many times a second).
class YellController final : public engine::Component {
public:
    static constexpr int ImageCount = 9;
    YellController() = default;
    // A copy sets its images afresh at its first Show (the copied tree's images are not known to it).
    YellController(const YellController& other);

    // Shows the widget and exactly one image, chosen by a newly made generator.
    void Show();
    // Shows the widget and image `index` only (Show's draw).
    void Show(int index);
    void Hide();

private:
    static constexpr int kUnknown = -2;
    // The image Show left shown (-1 or out of range: none); kUnknown until every image was set once. First,
    // beside the Component part: a hit reads it and the two image handles that change, nothing else here.
    int _shown = kUnknown;

public:
    std::array<engine::Handle<engine::GameObject>, ImageCount>
        images; // image0..image8, bound by the template

    std::string TypeName() const override { return "YellController"; }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const engine::ReferenceMap& map) override;
};
