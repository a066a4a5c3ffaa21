#include "kernel/calendar.h"

#include <cmath>

#include "kernel/text_numbers.h"

namespace nocta {

namespace {

// Julian date of 1980 January 1.0 UT; Greenwich sidereal time then (hours) and
// the daily sidereal gain (hours).
constexpr double kJD1980 = 2444239.5;
constexpr double kGST1980 = 6.65438028;
constexpr double kSiderealGainPerDay = 0.06570983;

}  // namespace

// A bad script or device month uses the nearest month instead of reading past the table.
int MonthIndex(double month) {
    int m = RoundToInt16(month);
    if (m < 1) return 1;
    if (m > 12) return 12;
    return m;
}

bool IsWhole(double value) { return std::isfinite(value) && value == std::floor(value); }

// Folded with fmod so that a huge value costs no loop.
double FoldSiderealTime(double st) {
    if (!std::isfinite(st)) return 0;
    if (st > 240) {
        st = std::fmod(st, 240.0);
        if (st == 0) st = 240;
    }
    if (st > 24) {
        st = std::fmod(st, 24.0);
        if (st == 0) st = 24;
    }
    if (st < -24) {
        st = std::fmod(st, 24.0);
        if (st == 0) st = -24;
    }
    if (st < 0) st += 24;
    return st;
}

UniversalTime UniversalTimeOf(double hour, double minute, double gmtOffset) {
    UniversalTime u;
    u.utHour = hour + gmtOffset;
    u.minuteOfDay = u.utHour * 60 + minute;
    if (u.minuteOfDay >= 1440) {
        u.utHour -= 24;
        u.minuteOfDay -= 1440;
        u.dayShift = 1;
    }
    if (u.minuteOfDay < 0) {
        u.utHour += 24;
        u.minuteOfDay += 1440;
        u.dayShift = -1;
    }
    return u;
}

DayCount DaysSince1980(double year, double month, double day, int dayShift) {
    DayCount r;
    double y = year - 1980;
    double d = 365 * y + kDaysBeforeMonth[static_cast<std::size_t>(MonthIndex(month) - 1)] + day + std::floor(y / 4);
    if (IsWhole(year / 4)) {
        r.leapYear = true;
        if (month < 3) d -= 1;
    }
    if (dayShift > 0) d += 1;
    if (dayShift < 0) d -= 1;
    if (year > 2100) d -= 1;
    if (year == 2100) {
        r.leapYear = false;
        if (month > 2) d -= 1;
    }
    r.days = d;
    return r;
}

double JulianDateOf(double days, double utHour, double minute, double second) {
    double jd0 = days + kJD1980;
    return jd0 + utHour / 24 + minute / 1440 + second / 86400;
}

double LocalSiderealTime(double days, double utHour, double minute, double second, double longitudeDegrees,
                         double longitudeMinutes, bool westOrZero) {
    double gst0 = kGST1980 + kSiderealGainPerDay * days;
    double ut = utHour + minute / 60 + second / 3600;
    double lh;
    if (westOrZero)
        lh = longitudeDegrees / 15 + longitudeMinutes / 900;
    else
        lh = longitudeDegrees / 15 - longitudeMinutes / 900;
    return FoldSiderealTime(gst0 + kSiderealGainPerDay * ut / 24 + ut - lh);
}

ClockSplit SplitHours(double hours) {
    ClockSplit r;
    r.hours = std::floor(hours);
    double m = (hours - r.hours) * 60;
    r.seconds = std::floor((m - std::floor(m)) * 60);
    r.minutes = std::floor(m);
    return r;
}

double EpochOfDate(double year, double month) { return year + (month > 6 ? 1 : 0); }

}  // namespace nocta
