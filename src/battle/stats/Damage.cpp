/*
 * Keeps each damage layer in its own field and sums them all again after a change, so one layer
 * can be replaced or cleared without undoing the others.
 */
#include "battle/stats/Damage.h"

#include "battle/stats/StatMath.h"

#include <cstdint>

Damage::Damage(int initalDamage) : _initalDamage(initalDamage) {
    SetFinalDamage();
}

void Damage::SetStarDamage(int star, float heroStarStats) {
    _starDamage = StatMath::ScaledLayer(heroStarStats, star, _initalDamage);
    SetFinalDamage();
}

void Damage::SetGradeDamage(int grade, float heroGradeStats) {
    _gradeDamage = StatMath::ScaledLayer(heroGradeStats, grade, _initalDamage);
    SetFinalDamage();
}

void Damage::AddEqDamage(int eqDamage) {
    _eqDamage = StatMath::ClampToInt(std::int64_t{_eqDamage} + eqDamage);
    SetFinalDamage();
}

void Damage::ResetEqDamage() {
    _eqDamage = 0;
    SetFinalDamage();
}

void Damage::SetHeroTecDamage(int value, float heroTecEffectValue) {
    SetTecLayer(value, heroTecEffectValue);
}

void Damage::SetMachineTecDamage(int value, float machineTecEffectValue) {
    SetTecLayer(value, machineTecEffectValue);
}

void Damage::SetTecLayer(int value, float factor) {
    // Hero and machine techs share this count and layer. The whole layer is recomputed with the
    // latest factor: base 100, count 2, factor 0.5 gives 100; one more with factor 0.25 gives 0.25
    // x 300 = 75, not 125.
    _tecTimes = StatMath::ClampToInt(std::int64_t{_tecTimes} + value);
    _timesTecDamage = StatMath::ScaledLayer(factor, _initalDamage, _tecTimes);
    SetFinalDamage();
}

void Damage::ResetTecDamage() {
    _timesTecDamage = 0;
    _tecTimes = 0;
    SetFinalDamage();
}

void Damage::SetFinalDamage() {
    // The first operand is 64-bit, which makes the whole chain of additions 64-bit.
    std::int64_t sum =
        std::int64_t{_initalDamage} + _starDamage + _gradeDamage + _eqDamage + _tecDamage + _timesTecDamage;
    _finalDamage = sum < 0 ? 0 : StatMath::ClampToInt(sum);
}
