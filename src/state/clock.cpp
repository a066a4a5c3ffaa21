#include "state/clock.h"
#include "state/zone_now.h"

#include <cmath>
#include <string>

#include "state/app.h"
#include "state/solar_system.h"
#include "state/transforms.h"
#include "kernel/text_numbers.h"

namespace nocta {

namespace {

// Julian date of 1980 January 1.0 UT; Greenwich sidereal time then (hours) and
// the daily sidereal gain (hours). The program's own constants.
constexpr double kJD1980 = 2444239.5;
constexpr double kGST1980 = 6.65438028;
constexpr double kSiderealGainPerDay = 0.06570983;

}  // namespace

// A month number used as a table index; values outside 1..12 (a bad script or
// device date) use the nearest month instead of reading past the table.
int MonthIndex(double month) {
    int m = RoundToInt16(month);
    if (m < 1) return 1;
    if (m > 12) return 12;
    return m;
}

bool IsWhole(double value) { return std::isfinite(value) && value == std::floor(value); }

// "hh:mm" or "hh:mm:ss" of clock values as typed; a field that would show 60
// carries into the one before it.
std::string ClockText(double hours, double minutes) {
    auto m = CarryMinutes(hours, minutes, "00");
    return FormatDigits(m.whole, "00") + ":" + m.minutes;
}

std::string ClockText(double hours, double minutes, double seconds) {
    auto s = CarryMinutes(minutes, seconds, "00");
    return ClockText(hours, s.whole) + ":" + s.minutes;
}

// Brings a sidereal time into range the way the repeated subtraction does
// (240 h, then 24 h steps; exactly 24 stays 24), without looping on a huge value.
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

void FillCalendarTables(ProgramState& s) {
    static constexpr int16_t cumulative[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    static constexpr int16_t lengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) {
        s.clock.cumulativeDays[m] = cumulative[m - 1];
        s.clock.daysInMonth[m] = lengths[m - 1];
    }
}

void ReadSystemClock(App& app) {
    ProgramState& s = app.state;
    if (!s.clock.realTime) return;
    LocalDateTime now = app.platform.clock.Now();
    s.clock.monthText = FormatDigits(now.month, "00");
    s.clock.dayText = FormatDigits(now.day, "00");
    s.clock.yearText = FormatDigits(now.year, "0000");
    s.clock.month = NumericValue(s.clock.monthText);
    s.clock.day = NumericValue(s.clock.dayText);
    s.clock.year = NumericValue(s.clock.yearText);
    s.clock.hourText = FormatDigits(now.hour, "00");
    s.clock.minuteText = FormatDigits(now.minute, "00");
    s.clock.secondText = FormatDigits(now.second, "00");
    s.clock.hour = NumericValue(s.clock.hourText);
    s.clock.minute = NumericValue(s.clock.minuteText);
    s.clock.second = NumericValue(s.clock.secondText);
    if (s.clock.second == 0) s.object.riseSetValid = false;  // rise and set once a minute
}

// UT, Julian date and local sidereal time of the local date and time shown.
// Day count from 1980 January 1.0 with every fourth year a leap year except
// 2100; valid 1901-2199. Sidereal time: linear in days from the 1980 value.
void ComputeTimes(ProgramState& s) {
    s.clock.utNextDay = false;
    s.clock.utPreviousDay = false;
    s.clock.dayShiftMark = " ";
    s.clock.epochOfDate = s.clock.year + (s.clock.month > 6 ? 1 : 0);

    double minuteOfText = NumericValue(s.clock.minuteText);
    s.clock.utHour = s.clock.hour + s.clock.gmtOffset;
    double t = s.clock.utHour * 60 + minuteOfText;
    if (t >= 1440) {
        s.clock.utHour -= 24;
        t -= 1440;
        s.clock.utNextDay = true;
        s.clock.dayShiftMark = "+";
    }
    if (t < 0) {
        s.clock.utHour += 24;
        t += 1440;
        s.clock.utPreviousDay = true;
        s.clock.dayShiftMark = "-";
    }
    double wholeHours = std::floor(t / 60);
    s.clock.utTimeText = ClockText(wholeHours, (t / 60 - wholeHours) * 60);

    double y = s.clock.year - 1980;
    int month = MonthIndex(s.clock.month);
    double d = 365 * y + s.clock.cumulativeDays[month] + s.clock.day + std::floor(y / 4);
    if (IsWhole(s.clock.year / 4)) {
        s.clock.isLeapYear = true;
        if (s.clock.month < 3) d -= 1;
    } else {
        s.clock.isLeapYear = false;
    }
    if (s.clock.utNextDay) d += 1;
    if (s.clock.utPreviousDay) d -= 1;
    if (s.clock.year > 2100) d -= 1;
    if (s.clock.year == 2100) {
        s.clock.isLeapYear = false;
        if (s.clock.month > 2) d -= 1;
    }

    double jd0 = d + kJD1980;
    s.clock.julianDate = jd0 + s.clock.utHour / 24 + minuteOfText / 1440 + s.clock.second / 86400;

    double gst0 = kGST1980 + kSiderealGainPerDay * d;
    double ut = s.clock.utHour + s.clock.minute / 60 + s.clock.second / 3600;
    double lh;
    if (s.observer.longitude >= 0) lh = s.observer.longitudeDegrees / 15 + s.observer.longitudeMinutes / 900;
    else lh = s.observer.longitudeDegrees / 15 - s.observer.longitudeMinutes / 900;
    s.clock.siderealTime = FoldSiderealTime(gst0 + kSiderealGainPerDay * ut / 24 + ut - lh);

    s.clock.siderealHours = std::floor(s.clock.siderealTime);
    double m = (s.clock.siderealTime - s.clock.siderealHours) * 60;
    s.clock.siderealSeconds = std::floor((m - std::floor(m)) * 60);
    s.clock.siderealMinutes = std::floor(m);
}

bool IsDaylightTime(App& app) { return app.platform.clock.Zone().daylightNow; }

double GetZoneOffset(App& app) {
    ZoneInfo zone = app.platform.clock.Zone();
    app.state.clock.standardGmtOffset = zone.biasMinutes / 60;
    return ZoneOffsetHours(zone);
}

void SetZoneLetters(App& app) {
    ProgramState& s = app.state;
    std::string letters = ZoneLetters(s.clock.standardGmtOffset, !s.clock.gmtOffsetManual && IsDaylightTime(app));
    s.clock.zoneLetter1 = letters.substr(0, 1);
    s.clock.zoneLetter2 = letters.substr(1, 1);
    s.clock.zoneLetter3 = letters.substr(2, 1);
}

void ChooseDateOrder(ProgramState& s) {
    double lat = s.observer.latitudeDegrees, lon = s.observer.longitudeDegrees;
    s.clock.usDateOrder = (lat >= 32 && lon > 55) || (lat >= 24 && lon > 55 && lon < 115);
}

}  // namespace nocta
