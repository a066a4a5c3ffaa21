// Calendar, universal time, Julian date and sidereal time of a local clock
// reading. Day counts from 1980 January 1.0 with every fourth year a leap year
// except 2100 (valid 1901-2199); sidereal time linear in days from its 1980
// value (the program's own constants).
#pragma once

#include <array>
#include <cstdint>

namespace nocta {

// Days before the first of each month of a common year, and month lengths
// (February 29), index 0 = January.
inline constexpr std::array<int16_t, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
inline constexpr std::array<int16_t, 12> kDaysInMonth = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// A month number used as a table index (banker's rounding), held to 1..12.
int MonthIndex(double month);
bool IsWhole(double value);

// A raw sidereal time (hours) brought into 0..24 the way repeated subtraction
// does (240 h, then 24 h steps; exactly 24 stays 24); 0 when not finite.
double FoldSiderealTime(double hours);

struct UniversalTime {
    double utHour = 0;       // local hour + offset, one day folded away
    double minuteOfDay = 0;  // UT minutes since 0 h of the UT date, 0..1440
    int dayShift = 0;        // +1 when the UT date is the next day, -1 the previous
};
// Local whole hour and minute (as typed) plus the zone offset (hours, added to
// local time gives UT) -> UT; a result outside the day moves the UT date.
UniversalTime UniversalTimeOf(double hour, double minute, double gmtOffset);

struct DayCount {
    double days = 0;  // days of the UT date since 1980 January 1.0
    bool leapYear = false;
};
// Calendar date (year, month 1..12, day) and the UT day shift -> day count.
DayCount DaysSince1980(double year, double month, double day, int dayShift);

// Julian date: the day count plus UT hour, minute and second.
double JulianDateOf(double days, double utHour, double minute, double second);

// Local sidereal time (hours, 0..24) for the day count, UT (hours, minutes,
// seconds) and the longitude in signed whole degrees and unsigned minutes
// (west positive); the minutes add when westOrZero (longitude >= 0), else subtract.
double LocalSiderealTime(double days, double utHour, double minute, double second, double longitudeDegrees,
                         double longitudeMinutes, bool westOrZero);

struct ClockSplit {
    double hours = 0, minutes = 0, seconds = 0;  // whole values, truncated
};
// Hours 0..24 -> whole hours, minutes and seconds.
ClockSplit SplitHours(double hours);

// The epoch of date the precession aims at: the year, plus one after June.
double EpochOfDate(double year, double month);

}  // namespace nocta
