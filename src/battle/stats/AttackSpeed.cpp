/*
 * Holds an attack rate as a base plus one equipment bonus and clamps the sum again after each
 * change.
 */
#include "battle/stats/AttackSpeed.h"

#include "battle/stats/StatMath.h"
#include "engine/log/Log.h"

#include <cmath>

namespace {
constexpr float kLowest = 1.0f;
constexpr float kHighest = 60.0f;
} // namespace

AttackSpeed::AttackSpeed(float initalAS) : _initalAS(initalAS) {
    SetFinalAS();
}

void AttackSpeed::AddEqAS(float percent) {
    if (percent == 0.0f)
        return;
    if (!std::isfinite(percent)) {
        engine::Log::Warning("AttackSpeed: ignored a non-finite equipment percentage");
        return;
    }
    _eqAS = _eqAS + percent;
    // Rebuilt from the summed percent, so items add up and don't compound: base 20 with 10 and 15
    // gives 20 x 0.25 = 5, final 25.
    _eqASBonus = _initalAS * (_eqAS / 100.0f);
    SetFinalAS();
}

void AttackSpeed::ResetEqAS() {
    _eqAS = 0.0f;
    _eqASBonus = 0.0f;
    SetFinalAS();
}

void AttackSpeed::SetFinalAS() {
    _finalAS = StatMath::ClampFloat(_initalAS + _eqASBonus, kLowest, kHighest);
}
