/*
 * Converts the results of stat arithmetic to int or a bounded float, testing NaN and range before
 * a cast. The damage and layer formulas at the end build on these conversions.
 */
#include "battle/stats/StatMath.h"

#include <cmath>
#include <limits>

namespace {
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
} // namespace

int StatMath::TruncToInt(float value) {
    if (std::isnan(value))
        return 0;
    // The int maximum has no exact float, so the test uses 2^31 with >=. The minimum, -2^31, is
    // exact and valid, hence < below.
    if (value >= 2147483648.0f)
        return kIntMax;
    if (value < -2147483648.0f)
        return kIntMin;
    return static_cast<int>(value);
}

int StatMath::ClampToInt(std::int64_t value) {
    if (value > kIntMax)
        return kIntMax;
    if (value < kIntMin)
        return kIntMin;
    return static_cast<int>(value);
}

int StatMath::RoundHalfEvenToInt(double value) {
    if (std::isnan(value))
        return 0;
    // Rounding comes before the range test: 2147483647.5 rounds up to 2^31 and must still be
    // caught.
    double rounded = std::nearbyint(value);
    if (rounded >= 2147483648.0)
        return kIntMax;
    if (rounded < -2147483648.0)
        return kIntMin;
    return static_cast<int>(rounded);
}

float StatMath::ClampFloat(float value, float lo, float hi) {
    // NaN fails both comparisons and would be returned unchanged without its own test.
    if (std::isnan(value) || value < lo)
        return lo;
    if (value > hi)
        return hi;
    return value;
}

int StatMath::BulletDamageOf(int finalDamage, float damageMultipleSkill) {
    float product = static_cast<float>(finalDamage) * damageMultipleSkill;
    int rounded = RoundHalfEvenToInt(static_cast<double>(product));
    return rounded < 0 ? 0 : rounded;
}

int StatMath::ScaledLayer(float factor, int count, int base) {
    // Taken in 64 bits: the product of two ints cannot overflow there, and equals the 32-bit one
    // whenever that one fits.
    std::int64_t product = static_cast<std::int64_t>(count) * static_cast<std::int64_t>(base);
    // Factor 0.5, count 3 and base 50 give trunc(0.5 x 150) = 75.
    return TruncToInt(factor * static_cast<float>(product));
}
