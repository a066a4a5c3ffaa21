// A local date and time put on the clock as the computer's clock would give it: the numbers,
// and the texts read from them ("05", "2026").
#pragma once

#include "kernel/text_numbers.h"
#include "state/clock_state.h"

namespace nocta::testing {

inline void SetLocalClock(ClockState& clock, double year, double month, double day, double hour, double minute,
                          double second) {
    clock.year = year, clock.month = month, clock.day = day;
    clock.hour = hour, clock.minute = minute, clock.second = second;
    clock.yearText = FormatDigits(year, "0000");
    clock.monthText = FormatDigits(month, "00");
    clock.dayText = FormatDigits(day, "00");
    clock.hourText = FormatDigits(hour, "00");
    clock.minuteText = FormatDigits(minute, "00");
    clock.secondText = FormatDigits(second, "00");
}

}  // namespace nocta::testing
