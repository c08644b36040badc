#pragma once

#include "engine/base/Handle.h"
#include "engine/ui/Widget.h"

namespace engine {

class Image;

// A display bar: a value clamped to [min, max] (NaN gives min) shown by its fill image's fill amount.
class Slider : public Widget {
public:
    Slider() : Widget(true) {}

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    // Throws std::invalid_argument unless min <= max (both finite); the value is clamped again.
    void SetRange(float min, float max);
    float Value() const { return _value; }
    void SetValue(float value);
    // (value - min) / (max - min), 0 for an empty range.
    float NormalizedValue() const;

    Image* Fill() const { return _fill.Get(); }
    void SetFill(Image* fill);

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
    void RemapReferences(const ReferenceMap& map) override;

protected:
    void Awake() override { UpdateFill(); }

private:
    void UpdateFill();

    float _min = 0;
    float _max = 1;
    float _value = 0;
    Handle<Image> _fill;
};

} // namespace engine
