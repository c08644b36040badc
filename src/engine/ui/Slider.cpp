/*
 * Keeps a value inside its range and passes its normalized form to a fill image.
 */
#include "engine/ui/Slider.h"

#include "engine/base/ReferenceMap.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max) || min > max)
        throw std::invalid_argument("a slider's range needs finite min <= max");
    _min = min;
    _max = max;
    // Clamps the old value to the new limits: 8 becomes 5 when the range shrinks to 0..5.
    SetValue(_value);
}

void Slider::SetValue(float value) {
    // NaN is handled apart because std::clamp would let it through.
    _value = std::isnan(value) ? _min : std::clamp(value, _min, _max);
    UpdateFill();
}

float Slider::NormalizedValue() const {
    return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}

void Slider::SetFill(Image* fill) {
    _fill = fill;
    UpdateFill();
}

void Slider::UpdateFill() {
    if (Image* fill = _fill.Get())
        fill->SetFillAmount(NormalizedValue());
}

void Slider::RemapReferences(const ReferenceMap& map) {
    _fill = map.Remap(_fill);
}

} // namespace engine
