#pragma once

#include "engine/util/Clock.h"

namespace engine::testing_support {

// A local date and time with its weekday filled in.
inline LocalDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int ms = 0) {
    LocalDateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.millisecond = ms;
    t.weekday = WeekdayOf(year, month, day);
    return t;
}

} // namespace engine::testing_support
