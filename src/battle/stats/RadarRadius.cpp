/*
 * Holds a search radius as a base plus one equipment bonus and clamps the sum again after each
 * change.
 */
#include "battle/stats/RadarRadius.h"

#include "battle/stats/StatMath.h"
#include "engine/log/Log.h"

#include <cmath>

namespace {
constexpr float kLowest = 0.1f;
constexpr float kHighest = 10.0f;
} // namespace

RadarRadius::RadarRadius(float initalRR) : _initalRR(initalRR) {
    SetFinalRR();
}

void RadarRadius::AddEqRR(float percent) {
    if (percent == 0.0f)
        return;
    if (!std::isfinite(percent)) {
        engine::Log::Warning("RadarRadius: ignored a non-finite equipment percentage");
        return;
    }
    _eqRR = _eqRR + percent;
    // Computed from the base, never from the final radius, so clamping doesn't feed back: base 8
    // with 50 percent gives 12, final 10.
    _eqRRBonus = _initalRR * (_eqRR / 100.0f);
    SetFinalRR();
}

void RadarRadius::ResetEqRR() {
    _eqRR = 0.0f;
    _eqRRBonus = 0.0f;
    SetFinalRR();
}

void RadarRadius::SetFinalRR() {
    _finalRR = StatMath::ClampFloat(_initalRR + _eqRRBonus, kLowest, kHighest);
}
