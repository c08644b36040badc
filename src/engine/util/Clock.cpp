/*
 * Converts between UTC epoch milliseconds and calendar date-times, and gives two clocks that do so
 * for local time. The shared arithmetic counts days from 1970-01-01 and divides with floor, so
 * moments before that date work as well. SystemClock reads the system's time and asks the C
 * library for its zone; ManualClock moves only when told to and keeps one fixed offset. Turning a
 * date-time into epoch time checks its fields first and throws on an invalid one.
 */
#include "engine/util/Clock.h"

#include "engine/util/NumberText.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// C++ division drops towards zero, so one is taken off when there is a remainder and the signs
// differ: -1 by 1000 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end, so January and February
    // belong to the year before.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March: 1 April gives (153 * 1 + 2) / 5 = 31, 1 January gives 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 is the count at 1970-01-01, so that date comes
    // out as 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The terms take out the leap days before dividing by 365. Day 1460 is a 29 February: 1459 /
    // 365 keeps it in year 3, where 1460 / 365 would give 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March as 0: day 306 gives 10, which becomes January, day 1, and the year
    // goes up by one below.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string Pad(int value, int width) {
    // Widened before negating, since the lowest int has no positive int counterpart. The sign is
    // outside the width: -5 at width 2 gives -05.
    std::string text = FormatInt(value < 0 ? -static_cast<std::int64_t>(value) : value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

void RequireValid(const LocalDateTime& dateTime) {
    if (!IsValidDateTime(dateTime))
        throw std::invalid_argument("not a valid date and time: " + FormatDateTime(dateTime) + "." +
                                    Pad(dateTime.millisecond, 3));
}

} // namespace

LocalDateTime IClock::UtcNow() const {
    return DateTimeFromEpochMilliseconds(UtcEpochMilliseconds(), 0);
}

std::int64_t IClock::UtcEpochSeconds() const {
    return FloorDiv(UtcEpochMilliseconds(), 1000);
}

bool IsValidDateTime(const LocalDateTime& t) {
    // The month is tested before DaysInMonth uses it as an index. The weekday is not checked.
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59 && t.millisecond >= 0 && t.millisecond <= 999;
}

// Sunday is 0. Before 1970 the first remainder can be negative, so 7 is added and the remainder
// taken again: day -5 gives -1, then 6, a Saturday.
int WeekdayOf(int year, int month, int day) {
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((DaysFromCivil(year, month, day) + 4) % 7 + 7) % 7);
}

std::int64_t DayNumber(const LocalDateTime& dateTime) {
    return DaysFromCivil(dateTime.year, dateTime.month, dateTime.day);
}

bool SameDate(const LocalDateTime& a, const LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Looks only at whole days strictly between the two dates: Monday to Thursday tests Tuesday and
// Wednesday. Same, neighbouring or reversed dates leave none.
bool WeekdayBetween(int weekday, const LocalDateTime& from, const LocalDateTime& to) {
    const std::int64_t first = DayNumber(from) + 1;
    const std::int64_t last = DayNumber(to) - 1;
    if (last < first)
        return false;
    if (last - first + 1 >= 7)
        return true;
    for (std::int64_t day = first; day <= last; ++day) {
        if (((day + 4) % 7 + 7) % 7 == weekday)
            return true;
    }
    return false;
}

LocalDateTime DateTimeFromEpochMilliseconds(std::int64_t utcEpochMilliseconds, int utcOffsetSeconds) {
    const std::int64_t local = utcEpochMilliseconds + std::int64_t{utcOffsetSeconds} * 1000;
    const std::int64_t days = FloorDiv(local, kMsPerDay);
    // Floored days keep the rest from 0 up to one day: -1 ms is day -1 with 86399999 left,
    // 23:59:59.999.
    std::int64_t rest = local - days * kMsPerDay;
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3'600'000);
    rest %= 3'600'000;
    t.minute = static_cast<int>(rest / 60'000);
    rest %= 60'000;
    t.second = static_cast<int>(rest / 1000);
    t.millisecond = static_cast<int>(rest % 1000);
    t.weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);
    return t;
}

std::int64_t EpochMillisecondsFromDateTime(const LocalDateTime& t, int utcOffsetSeconds) {
    RequireValid(t);
    const std::int64_t days = DaysFromCivil(t.year, t.month, t.day);
    const std::int64_t ms =
        days * kMsPerDay + t.hour * 3'600'000LL + t.minute * 60'000LL + t.second * 1000LL + t.millisecond;
    return ms - std::int64_t{utcOffsetSeconds} * 1000;
}

LocalDateTime DateOnly(const LocalDateTime& t) {
    LocalDateTime date = t;
    date.hour = date.minute = date.second = date.millisecond = 0;
    return date;
}

std::string FormatDateTime(const LocalDateTime& t) {
    return FormatShortDateTime(t) + ":" + Pad(t.second, 2);
}

std::string FormatShortDateTime(const LocalDateTime& t) {
    return Pad(t.year, 4) + "-" + Pad(t.month, 2) + "-" + Pad(t.day, 2) + " " + Pad(t.hour, 2) + ":" +
           Pad(t.minute, 2);
}

std::int64_t SystemClock::UtcEpochMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::MonotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::ToLocal(std::int64_t utcEpochMilliseconds) const {
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcEpochMilliseconds, 1000));
    std::tm tm{};
    if (localtime_r(&seconds, &tm) == nullptr)
        throw std::runtime_error("the time " + FormatInt(utcEpochMilliseconds) + " ms has no local form");
    LocalDateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    // A leap second of 60 becomes 59, because IsValidDateTime accepts no more than 59.
    t.second = tm.tm_sec == 60 ? 59 : tm.tm_sec;
    t.millisecond = static_cast<int>(utcEpochMilliseconds - FloorDiv(utcEpochMilliseconds, 1000) * 1000);
    t.weekday = tm.tm_wday;
    return t;
}

std::int64_t SystemClock::ToUtcEpochMilliseconds(const LocalDateTime& local) const {
    RequireValid(local);
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1; // let the zone rules decide
    const std::time_t seconds = std::mktime(&tm);
    return static_cast<std::int64_t>(seconds) * 1000 + local.millisecond;
}

ManualClock::ManualClock(const LocalDateTime& local, int utcOffsetSeconds)
    : _utcOffsetSeconds(utcOffsetSeconds) {
    SetLocal(local);
}

void ManualClock::SetLocal(const LocalDateTime& local) {
    SetUtcEpochMilliseconds(ToUtcEpochMilliseconds(local));
}

void ManualClock::SetUtcEpochMilliseconds(std::int64_t utcEpochMilliseconds) {
    _setMilliseconds = utcEpochMilliseconds;
    // Only the wall time restarts; _monotonicSeconds goes on, so setting the clock never turns it
    // back.
    _advancedSinceSet = 0;
}

std::int64_t ManualClock::UtcEpochMilliseconds() const {
    // The small addition keeps a sum that rounding left just under a whole millisecond, such as
    // 2.9999999999, from losing it.
    return _setMilliseconds + static_cast<std::int64_t>(std::floor(_advancedSinceSet * 1000.0 + 1e-6));
}

void ManualClock::Advance(double seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds >= 0))
        throw std::invalid_argument("ManualClock::Advance: time only moves forward");
    _monotonicSeconds += seconds;
    _advancedSinceSet += seconds;
}

LocalDateTime ManualClock::ToLocal(std::int64_t utcEpochMilliseconds) const {
    return DateTimeFromEpochMilliseconds(utcEpochMilliseconds, _utcOffsetSeconds);
}

std::int64_t ManualClock::ToUtcEpochMilliseconds(const LocalDateTime& local) const {
    return EpochMillisecondsFromDateTime(local, _utcOffsetSeconds);
}

} // namespace engine
