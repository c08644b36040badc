/*
 * Checks the conversions between calendar dates and epoch milliseconds, the weekday arithmetic,
 * the text forms and two clocks. The free functions are compared with fixed instants, with the
 * zone passed as seconds east of UTC. ManualClock stands still until Advance or SetLocal moves it,
 * so its results are exact. SystemClock reads the real time, so its tests use a fixture that sets
 * TZ for the process and puts it back, and they compare current times only loosely.
 */
#include "engine/util/Clock.h"
#include "support/Dates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

using testing_support::At;

TEST(Clock, EpochOfFixedInstants) {
    EXPECT_EQ(EpochMillisecondsFromDateTime(At(1970, 1, 1)), 0);
    EXPECT_EQ(EpochMillisecondsFromDateTime(At(2023, 11, 14, 22, 13, 20)), 1700000000000);
    EXPECT_EQ(EpochMillisecondsFromDateTime(At(2038, 1, 19, 3, 14, 8)), 2147483648000); // past 32 bits
    // Instants before 1970 are negative, and -1 is the last millisecond of 1969.
    EXPECT_EQ(EpochMillisecondsFromDateTime(At(1969, 12, 31, 23, 59, 59, 999)), -1);
    // 08:00 in a zone at UTC+8 is midnight UTC.
    EXPECT_EQ(EpochMillisecondsFromDateTime(At(2024, 3, 1, 8), 8 * 3600),
              EpochMillisecondsFromDateTime(At(2024, 3, 1)));

    // 22:13:20 UTC plus 28800 seconds passes midnight, so the date moves to the 15th and the 123
    // ms are kept.
    const LocalDateTime t = DateTimeFromEpochMilliseconds(1700000000123, 8 * 3600);
    EXPECT_EQ(t, At(2023, 11, 15, 6, 13, 20, 123));
    EXPECT_EQ(t.weekday, 3); // a Wednesday
    // The division into days has to round down: -1 is day -1 with 86399999 ms left, whereas
    // rounding toward zero would give day 0 and a negative time.
    EXPECT_EQ(DateTimeFromEpochMilliseconds(-1), At(1969, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(DateTimeFromEpochMilliseconds(951782400000), At(2000, 2, 29)); // leap day of a 400-year
}

TEST(Clock, WeekdaysAndImpossibleDates) {
    // Weekdays count from Sunday as 0, so the Thursday on which the epoch began is 4.
    EXPECT_EQ(WeekdayOf(1970, 1, 1), 4);
    EXPECT_EQ(WeekdayOf(2024, 1, 6), 6); // Saturday
    EXPECT_EQ(WeekdayOf(2024, 1, 7), 0); // Sunday
    // 1900 had no 29 February; counting one would give 5 here.
    EXPECT_EQ(WeekdayOf(1900, 3, 1), 4);
    EXPECT_FALSE(IsValidDateTime(At(2023, 2, 29)));
    EXPECT_TRUE(IsValidDateTime(At(2024, 2, 29)));
    EXPECT_FALSE(IsValidDateTime(At(1900, 2, 29)));
    EXPECT_FALSE(IsValidDateTime(At(2024, 4, 31)));
    EXPECT_FALSE(IsValidDateTime(At(2024, 13, 1)));
    // Hours end at 23: 24:00 is refused, not read as the next midnight.
    EXPECT_FALSE(IsValidDateTime(At(2024, 1, 1, 24)));
    // The conversion refuses an impossible date instead of rolling it over to 1 March.
    EXPECT_THROW(EpochMillisecondsFromDateTime(At(2023, 2, 29)), std::invalid_argument);
}

TEST(Clock, WeekdayStrictlyBetweenTwoDates) {
    struct Case {
        const char* name;
        LocalDateTime from, to;
        bool saturday;
    };
    // 2 January 2027 is a Saturday. Both end dates are excluded whatever their hour: from the 1st
    // to the 3rd only the 2nd lies between, while ending on the 2nd at 23:00 leaves no day at all.
    const Case cases[] = {
        {"Friday to Sunday passes Saturday", At(2027, 1, 1), At(2027, 1, 3), true},
        {"Saturday itself is not between", At(2027, 1, 2), At(2027, 1, 3), false},
        {"ending on Saturday does not count it", At(2027, 1, 1), At(2027, 1, 2, 23), false},
        {"Sunday to Friday skips it", At(2027, 1, 3), At(2027, 1, 8), false},
        {"a full week always holds one", At(2027, 1, 3), At(2027, 1, 11), true},
        {"across the new year", At(2026, 12, 31), At(2027, 1, 4), true},
        {"before 1970", At(1969, 12, 26), At(1969, 12, 28), true}, // 27 December 1969 was a Saturday
        {"backwards", At(2027, 1, 3), At(2027, 1, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeekdayBetween(6, c.from, c.to), c.saturday) << c.name;
    EXPECT_TRUE(SameDate(At(2027, 1, 1, 0), At(2027, 1, 1, 23, 59)));
    // Day and month agree here, so the year has to be compared too.
    EXPECT_FALSE(SameDate(At(2027, 1, 1), At(2028, 1, 1)));
}

TEST(Clock, TextForms) {
    struct Case {
        LocalDateTime time;
        const char* full;
        const char* shortForm;
    };
    // Smaller units are cut off, not rounded: 23:59:59.999 stays on 31 January. Years are padded
    // to four digits.
    const Case cases[] = {
        {At(2024, 1, 31, 23, 59, 59, 999), "2024-01-31 23:59:59", "2024-01-31 23:59"},
        {At(987, 6, 5, 4, 3, 2), "0987-06-05 04:03:02", "0987-06-05 04:03"},
        {At(2024, 12, 1), "2024-12-01 00:00:00", "2024-12-01 00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(c.time), c.full);
        EXPECT_EQ(FormatShortDateTime(c.time), c.shortForm);
    }
    EXPECT_EQ(DateOnly(At(2024, 5, 6, 7, 8, 9, 10)), At(2024, 5, 6));
}

TEST(ManualClock, CrossesMonthEndsAndWalksThroughTheWeek) {
    ManualClock clock(At(2024, 1, 31, 23, 59, 59), 8 * 3600);
    EXPECT_EQ(clock.LocalNow().day, 31);
    clock.Advance(1.0);
    EXPECT_EQ(clock.LocalNow(), At(2024, 2, 1));
    // Local midnight on 1 February less eight hours is 16:00 UTC the day before.
    EXPECT_EQ(clock.UtcNow(), At(2024, 1, 31, 16));
    EXPECT_EQ(clock.UtcEpochSeconds(), 1706716800);

    // SetLocal may set the clock back, here from 1 February to 5 January.
    clock.SetLocal(At(2024, 1, 5, 12)); // a Friday
    int weekdays[4];
    for (int& w : weekdays) {
        // Read before advancing, so the first entry is the Friday itself and the numbers wrap from
        // 6 to 0.
        w = clock.LocalNow().weekday;
        clock.Advance(86400);
    }
    EXPECT_EQ(weekdays[0], 5);
    EXPECT_EQ(weekdays[1], 6);
    EXPECT_EQ(weekdays[2], 0);
    EXPECT_EQ(weekdays[3], 1);
}

TEST(ManualClock, FrameStepsDoNotDriftAndTimeOnlyMovesForward) {
    ManualClock clock(At(2024, 1, 1));
    const std::int64_t start = clock.UtcEpochMilliseconds();
    // A step is 16.67 ms. Rounding each one to 17 ms would end at 10200 instead of 10000, so the
    // fraction has to carry over between calls.
    for (int i = 0; i < 600; ++i)
        clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.UtcEpochMilliseconds() - start, 10000);
    EXPECT_NEAR(clock.MonotonicSeconds(), 10.0, 1e-9);
    EXPECT_THROW(clock.Advance(-1), std::invalid_argument);
    EXPECT_THROW(clock.SetLocal(At(2024, 2, 30)), std::invalid_argument);
}

// Runs the body with TZ set, restoring it afterwards.
class SystemClockInZone : public testing::Test {
protected:
    void SetZone(const char* zone) {
        setenv("TZ", zone, 1);
        // The C library may keep the old zone until tzset reads TZ again.
        tzset();
    }
    void SetUp() override {
        // The text is copied because a later setenv may invalidate the pointer from getenv.
        const char* previous = std::getenv("TZ");
        _hadZone = previous != nullptr;
        if (_hadZone)
            _previous = previous;
    }
    void TearDown() override {
        if (_hadZone)
            setenv("TZ", _previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells an unset TZ from an empty one, which TearDown must restore differently.
    bool _hadZone = false;
    std::string _previous;
};

TEST_F(SystemClockInZone, ConvertsThroughTheOperatingSystemZone) {
    SetZone("UTC-8"); // POSIX sign: eight hours east of UTC
    SystemClock clock;
    EXPECT_EQ(clock.ToLocal(1700000000123), At(2023, 11, 15, 6, 13, 20, 123));
    EXPECT_EQ(clock.ToUtcEpochMilliseconds(At(2023, 11, 15, 6, 13, 20, 123)), 1700000000123);

    EXPECT_NEAR(static_cast<double>(clock.UtcEpochSeconds()), static_cast<double>(std::time(nullptr)), 2.0);
    const LocalDateTime local = clock.LocalNow();
    EXPECT_TRUE(IsValidDateTime(local));
    EXPECT_EQ(local.weekday, WeekdayOf(local.year, local.month, local.day));
    const double before = clock.MonotonicSeconds();
    // Two readings may be equal, so the test asks only that time does not run backwards.
    EXPECT_GE(clock.MonotonicSeconds(), before);
}

} // namespace
} // namespace engine
