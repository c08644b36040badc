/*
 * Checks that numbers turn into text and back the same way whatever the locale. Formatting gives
 * the shortest text that parses back to the same value, and parsing takes the whole text or
 * returns nullopt, with no partial results. The last test repeats samples of both under a locale
 * with a decimal comma, through a fixture that skips when that locale is missing.
 */
#include "engine/util/NumberText.h"

#include "support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace engine {
namespace {

TEST(NumberText, FormatsShortestRoundTripWithAPoint) {
    EXPECT_EQ(FormatFloat(1.5f), "1.5");
    EXPECT_EQ(FormatFloat(10.0f), "10");
    EXPECT_EQ(FormatFloat(0.1f), "0.1"); // float's own shortest form, not the double 0.10000000149011612
    EXPECT_EQ(FormatFloat(-0.25f), "-0.25");
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    EXPECT_EQ(FormatDouble(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(FormatInt(-3), "-3");
    // The smallest value has no positive counterpart in 64 bits, so negating it before taking
    // digits would overflow.
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(FormatUInt(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    // One digit up to the full twenty, so the overload that writes into the caller's room is tried
    // at both ends of its size.
    for (std::uint64_t u : {std::uint64_t(0), std::uint64_t(7), std::numeric_limits<std::uint64_t>::max()}) {
        UIntDigits room{};
        EXPECT_EQ(FormatUInt(u, room), FormatUInt(u)); // into the caller's room, every width
    }
    // The range runs from the smallest subnormal to the largest float, and equality is exact.
    for (float f : {0.1f, 3.7f, 1e-7f, 123456.789f, std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::denorm_min()})
        EXPECT_EQ(TryParseFloat(FormatFloat(f)), f) << FormatFloat(f);
}

TEST(NumberText, ParsesIntsStrictly) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Blanks around the number are trimmed, but one sign at most may come first and digits must
    // follow it directly. The values just past either 32-bit limit give nullopt and do not wrap or
    // clamp.
    const Case cases[] = {
        {"42", 42},
        {"  -7\t\n", -7},
        {"+5", 5},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"- 5", std::nullopt},
        {"1,000", std::nullopt},
        {"1 000", std::nullopt},
        {"1.0", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"\xC2\xA0"
         "5",
         std::nullopt}, // only ASCII whitespace is trimmed
    };
    for (const auto& c : cases) {
        // The quotes make blank and padded texts visible in a failure message.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(TryParseInt(c.text), c.expected);
    }
    EXPECT_EQ(TryParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(TryParseInt64("9223372036854775808"), std::nullopt);
}

TEST(NumberText, ParsesFloatsStrictly) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Digits may be missing on one side of the point but not on both. Words for infinity and NaN
    // are refused, and so is overflow: 1e999 gives nullopt, not infinity.
    const Case cases[] = {
        {"1.5", 1.5},
        {" -0.25 ", -0.25},
        {"+2", 2.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1,5", std::nullopt},
        {"1.000,5", std::nullopt},
        {"NaN", std::nullopt},
        {"nan", std::nullopt},
        {"Infinity", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {"1.5f", std::nullopt},
        {"1e999", std::nullopt},
        {"0x1p3", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(TryParseDouble(c.text), c.expected);
        // The same texts go through the float parser, which must accept and refuse exactly the
        // same ones.
        const auto f = TryParseFloat(c.text);
        if (c.expected)
            EXPECT_EQ(f, static_cast<float>(*c.expected));
        else
            EXPECT_EQ(f, std::nullopt);
    }
    EXPECT_EQ(TryParseFloat("1e39"), std::nullopt); // beyond float, though fine as a double
    EXPECT_EQ(TryParseFloat("3.4028235e38"), std::numeric_limits<float>::max());
}

using testing_support::CommaDecimalLocale;

TEST_F(CommaDecimalLocale, NumbersRoundTripInTheInvariantForm) {
    // Proves that the comma is in force; without it the checks below would pass without testing
    // anything.
    ASSERT_EQ(std::localeconv()->decimal_point[0], ',');
    EXPECT_EQ(FormatFloat(1.5f), "1.5");
    EXPECT_EQ(FormatDouble(1234567.25), "1234567.25");
    EXPECT_EQ(FormatInt(1234567), "1234567");
    EXPECT_EQ(TryParseFloat("3.7"), 3.7f);
    EXPECT_EQ(TryParseDouble("1,5"), std::nullopt);
    // The point is not taken as the locale's thousands separator either, so this does not become
    // 1234.
    EXPECT_EQ(TryParseInt("1.234"), std::nullopt);
    for (double d : {0.1, -2.5e-8, 6.02214076e23})
        EXPECT_EQ(TryParseDouble(FormatDouble(d)), d);
}

} // namespace
} // namespace engine
