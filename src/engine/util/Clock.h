#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A calendar date and time of day. Weekday 0 = Sunday ... 6 = Saturday.
struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int weekday = 4;
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Wall-clock and monotonic time; injectable so tests fix "now".
class IClock {
public:
    virtual ~IClock() = default;
    virtual std::int64_t UtcEpochMilliseconds() const = 0;
    virtual double MonotonicSeconds() const = 0; // from an arbitrary start; never goes back
    virtual LocalDateTime ToLocal(std::int64_t utcEpochMilliseconds) const = 0;
    virtual std::int64_t ToUtcEpochMilliseconds(const LocalDateTime& local) const = 0; // weekday is ignored

    LocalDateTime LocalNow() const { return ToLocal(UtcEpochMilliseconds()); }
    LocalDateTime UtcNow() const;         // the same instant as a UTC calendar date and time
    std::int64_t UtcEpochSeconds() const; // rounded down
};

// The operating system's clock and time zone (localtime_r, mktime).
class SystemClock final : public IClock {
public:
    std::int64_t UtcEpochMilliseconds() const override;
    double MonotonicSeconds() const override;
    LocalDateTime ToLocal(std::int64_t utcEpochMilliseconds) const override;
    std::int64_t ToUtcEpochMilliseconds(const LocalDateTime& local) const override;
};

// A clock for tests: a settable local time in a zone with a fixed UTC offset, moved only by hand.
class ManualClock final : public IClock {
public:
    explicit ManualClock(const LocalDateTime& local, int utcOffsetSeconds = 0);
    void SetLocal(const LocalDateTime& local); // throws std::invalid_argument on an impossible date or time
    void SetUtcEpochMilliseconds(std::int64_t utcEpochMilliseconds);
    void Advance(double seconds); // moves the wall clock and the monotonic clock; seconds >= 0

    std::int64_t UtcEpochMilliseconds() const override;
    double MonotonicSeconds() const override { return _monotonicSeconds; }
    LocalDateTime ToLocal(std::int64_t utcEpochMilliseconds) const override;
    std::int64_t ToUtcEpochMilliseconds(const LocalDateTime& local) const override;

private:
    int _utcOffsetSeconds;
    std::int64_t _setMilliseconds = 0; // the last time set
    double _advancedSinceSet = 0;      // kept in seconds so 1/60 s steps do not drift
    double _monotonicSeconds = 0;
};

// Calendar arithmetic in the proleptic Gregorian calendar at a fixed offset from UTC.
LocalDateTime DateTimeFromEpochMilliseconds(std::int64_t utcEpochMilliseconds, int utcOffsetSeconds = 0);
std::int64_t EpochMillisecondsFromDateTime(const LocalDateTime& dateTime,
                                           int utcOffsetSeconds = 0); // throws on bad fields
bool IsValidDateTime(const LocalDateTime& dateTime);   // fields in range, the day exists in its month
int WeekdayOf(int year, int month, int day);           // 0 = Sunday
std::int64_t DayNumber(const LocalDateTime& dateTime); // days since 1970-01-01 of its calendar date
bool SameDate(const LocalDateTime& a, const LocalDateTime& b);
// Whether a day of `weekday` (0 = Sunday) lies strictly after `from` and strictly before `to` (calendar
// dates).
bool WeekdayBetween(int weekday, const LocalDateTime& from, const LocalDateTime& to);
LocalDateTime DateOnly(const LocalDateTime& dateTime); // the same day at 00:00:00.000

std::string FormatDateTime(const LocalDateTime& dateTime);      // "yyyy-MM-dd HH:mm:ss"
std::string FormatShortDateTime(const LocalDateTime& dateTime); // "yyyy-MM-dd HH:mm"

} // namespace engine
