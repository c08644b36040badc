/*
 * Advances the scaled and unscaled clocks by one frame step; a scale set mid-frame reaches
 * DeltaTime only at the next BeginFrame, where the product is taken.
 */
#include "engine/base/Time.h"

#include "engine/util/NumberText.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

void Time::SetScale(float scale) {
    if (!std::isfinite(scale) || scale < 0)
        throw std::invalid_argument("time scale must be a finite value >= 0, got " + FormatFloat(scale));
    _scale = scale;
}

void Time::BeginFrame(float unscaledDt) {
    _unscaledDeltaTime = unscaledDt;
    _deltaTime = unscaledDt * _scale;
    ++_frameCount;
    _now += _deltaTime;
    _unscaledNow += _unscaledDeltaTime;
}

} // namespace engine
