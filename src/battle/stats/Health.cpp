#include "battle/stats/Health.h"

#include "battle/stats/StatMath.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr int MaxDefense = 90;
} // namespace

Health::Health(int initalHPMax) : _initalHPMax(initalHPMax) {
    SetFinalHPMax();
    _hp = _finalHPMax;
}

void Health::ResetHP() {
    _hp = _finalHPMax;
    OnHealthChanged.Raise(1.0f);
}

void Health::SetStarHPMax(int star, float heroStarStats) {
    _starHPMax = StatMath::ScaledLayer(heroStarStats, star, _initalHPMax);
    MaxChanged();
}

void Health::SetGradeHPMax(int grade, float heroGradeStats) {
    _gradeHPMax = StatMath::ScaledLayer(heroGradeStats, grade, _initalHPMax);
    MaxChanged();
}

void Health::AddEqHPMax(int eqHPMax) {
    _eqHPMax = StatMath::ClampToInt(std::int64_t{_eqHPMax} + eqHPMax);
    MaxChanged();
}

void Health::RestEqHPMax() {
    _eqHPMax = 0;
    MaxChanged();
}

void Health::SetHeroTecHPMax(int value, float heroTecEffectValue) {
    SetTecLayer(value, heroTecEffectValue);
}

void Health::SetMachineTecHPMax(int value, float machineTecEffectValue) {
    SetTecLayer(value, machineTecEffectValue);
}

void Health::SetTecLayer(int value, float factor) {
    _tecTimes = StatMath::ClampToInt(std::int64_t{_tecTimes} + value);
    _timesTecHPMax = StatMath::ScaledLayer(factor, _initalHPMax, _tecTimes);
    MaxChanged();
}

void Health::ResetTecHPMax() {
    _timesTecHPMax = 0;
    _tecTimes = 0;
    MaxChanged();
}

void Health::SetFinalHPMax() {
    std::int64_t sum =
        std::int64_t{_initalHPMax} + _starHPMax + _gradeHPMax + _eqHPMax + _tecHPMax + _timesTecHPMax;
    _finalHPMax = sum < 0 ? 0 : StatMath::ClampToInt(sum);
}

int Health::TakeDamage(::DamageType type, int damage, int pD, int mD) {
    int removed = 0;
    if (type == ::DamageType::Physical || type == ::DamageType::Magic) {
        // Defences outside 0..90 and negative hits would turn a hit into a heal.
        int defense = std::clamp(type == ::DamageType::Physical ? pD : mD, 0, MaxDefense);
        int hit = std::max(damage, 0);
        // Single precision, in this order: defence / -100, + 1, x damage.
        float kept = static_cast<float>(defense) / -100.0f;
        kept = kept + 1.0f;
        removed = StatMath::TruncToInt(kept * static_cast<float>(hit));
    }
    _hp = std::max(_hp - removed, 0); // _hp >= 0 and removed >= 0: no overflow
    OnTakeDamage.Raise(type, removed);
    RaiseHealthChanged();
    return removed;
}

void Health::TakeDamageBySelf(int damage) {
    int cost = damage >= 0 ? damage : PercentOfMax(damage);
    _hp = std::max(_hp - cost, 0);
    OnTakeDamage.Raise(::DamageType::Physical, damage);
    RaiseHealthChanged();
}

void Health::AddHP(int healValue) {
    int value = healValue >= 0 ? healValue : PercentOfMax(healValue);
    // Capped at the maximum, but a heal never lowers HP that a lowered maximum left above it.
    std::int64_t cap = std::max(_finalHPMax, _hp);
    _hp = static_cast<int>(std::min(std::int64_t{_hp} + value, cap));
    OnRestoreHP.Raise(value);
    RaiseHealthChanged();
}

int Health::PercentOfMax(int percent) const {
    // percent < 0; negated in 64 bits so that the int minimum is safe.
    float share = static_cast<float>(-std::int64_t{percent}) / 100.0f;
    return StatMath::TruncToInt(share * static_cast<float>(_finalHPMax));
}

void Health::MaxChanged() {
    SetFinalHPMax();
    RaiseHealthChanged();
}

void Health::RaiseHealthChanged() {
    // A maximum of 0 gives the plain float quotient (infinity or NaN).
    OnHealthChanged.Raise(static_cast<float>(_hp) / static_cast<float>(_finalHPMax));
}
