/*
 * Fixes the number rules of the combat arithmetic: how floats become ints, how halves are rounded,
 * and where results stop at the int limits. The cases cover NaN, infinities and values beyond the
 * int range, for which a bare C++ cast would be undefined. The last test checks the build itself
 * and not a StatMath function.
 */
#include "battle/stats/StatMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// The sign does not change the direction: -2.7 becomes -2, not -3. NaN gives 0.
TEST(StatMath, TruncationGoesTowardZeroAndStaysInRange) {
    struct Case {
        float value;
        int expected;
    } cases[] = {
        {39.999996f, 39},
        {-2.7f, -2},
        {31.5f, 31},
        {std::nanf(""), 0},
        {3.0e9f, kIntMax},
        {-3.0e9f, kIntMin},
        {-2147483648.0f, kIntMin},
        {std::numeric_limits<float>::infinity(), kIntMax},
        {-std::numeric_limits<float>::infinity(), kIntMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(StatMath::TruncToInt(c.value), c.expected);
    }
}

TEST(StatMath, RoundingTakesHalvesToTheEvenNeighbour) {
    struct Case {
        double value;
        int expected;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {12.5000001, 13}, {3.0e10, kIntMax}, {-3.0e10, kIntMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(StatMath::RoundHalfEvenToInt(c.value), c.expected);
    }
    EXPECT_EQ(StatMath::RoundHalfEvenToInt(std::nan("")), 0);
}

// Exact halves go to the even neighbour, so 12.5 falls to 12 while 13.5 rises to 14. Negative
// products and NaN end at 0, oversized ones at kIntMax.
TEST(StatMath, BulletDamageRoundsTheFloatProduct) {
    struct Case {
        int finalDamage;
        float multiplier;
        int expected;
    } cases[] = {
        {15, 0.5f, 8},  // 7.5
        {25, 0.5f, 12}, // 12.5
        {27, 0.5f, 14}, // 13.5
        {10, 0.3f, 3},
        {0, 2.0f, 0},
        {100, 1.0f, 100},
        {100, -1.0f, 0}, // never negative
        {100, std::nanf(""), 0},
        {kIntMax, 2.0f, kIntMax},
        {100, std::numeric_limits<float>::infinity(), kIntMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.finalDamage << " x " << c.multiplier);
        EXPECT_EQ(StatMath::BulletDamageOf(c.finalDamage, c.multiplier), c.expected);
    }
}

// Count and base are multiplied first and truncated once at the end: 3 x 21 x 0.5 = 31.5 gives 31.
// Truncating each step's 10.5 to 10 would give 30.
TEST(StatMath, ScaledLayerTakesTheWholeProductBeforeTheFactor) {
    EXPECT_EQ(StatMath::ScaledLayer(0.5f, 3, 21), 31); // 31.5
    EXPECT_EQ(StatMath::ScaledLayer(0.1f, 5, 21), 10); // 10.5
    EXPECT_EQ(StatMath::ScaledLayer(0.5f, -3, 21), -31);
    // 65536 x 65536 overflows 32 bits; the layer still comes out right.
    EXPECT_EQ(StatMath::ScaledLayer(0.25f, 65536, 65536), 1073741824);
    EXPECT_EQ(StatMath::ScaledLayer(1.0f, kIntMax, kIntMax), kIntMax);
}

// The combat arithmetic must not be contracted into fused multiply-adds: a*b + c below is 0 when the
// product is rounded on its own and 2^-24 when fused. A build flag that allows contraction fails here.
TEST(StatMath, FloatProductsAreNotFusedIntoAdds) {
    // The volatile reads keep the compiler from working out the result in advance, so the
    // multiplication and addition are really carried out at run time.
    volatile float a = 1.0f + 0x1p-12f;
    volatile float b = 1.0f + 0x1p-12f;
    volatile float c = -(1.0f + 0x1p-11f);
    float x = a;
    float y = b;
    float z = c;
    float result = x * y + z;
    EXPECT_EQ(result, 0.0f);
    EXPECT_EQ(std::fma(x, y, z), 0x1p-24f); // the fused value really differs
}

} // namespace
