#pragma once

#include <cstdint>

// Whole-number conversions of the combat arithmetic. Every float -> int conversion goes through these,
// so an out-of-range or NaN value can never reach an undefined cast.
class StatMath {
public:
    // Truncates toward zero; NaN gives 0, values beyond the int range give its nearest end.
    static int TruncToInt(float value);

    // Clamps a wide integer into the int range.
    static int ClampToInt(std::int64_t value);

    // Rounds to the nearest whole number, halves to the even neighbour (the default rounding mode);
    // NaN gives 0, values beyond the int range give its nearest end.
    static int RoundHalfEvenToInt(double value);

    // NaN gives lo; otherwise min(max(value, lo), hi).
    static float ClampFloat(float value, float lo, float hi);

    // A bullet's damage: the float product finalDamage x multiplier, widened to double and rounded half to
    // even. Never negative: a negative or NaN product gives 0.
    static int BulletDamageOf(int finalDamage, float damageMultipleSkill);

    // trunc(factor x float(count x base)) with the product taken exactly: the star, grade and tec layers.
    static int ScaledLayer(float factor, int count, int base);
};
