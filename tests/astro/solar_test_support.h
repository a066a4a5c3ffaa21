// Helpers of the Sun, Moon, planet and rise/set tests: an observer and a fixed
// local date and time brought through the program's own clock computation.
#pragma once

#include <string>

#include "state/program_state.h"
#include "state/clock.h"
#include "state/solar_system.h"
#include "kernel/text_numbers.h"

namespace nocta::testing {

struct Place {
    int latDeg;  // signed whole degrees, north positive
    double latMin;
    int lonDeg;  // signed whole degrees, west positive
    double lonMin;
    double gmtOffset;  // hours added to local time to give UT
};

inline std::string TwoDigits(int v) { return FormatDigits(v, "00"); }

inline void SetPlace(ProgramState& s, const Place& p) {
    const double rad = 57.29577957855229;
    const double lat = p.latDeg < 0 ? p.latDeg - p.latMin / 60 : p.latDeg + p.latMin / 60;
    const double lon = p.lonDeg < 0 ? p.lonDeg - p.lonMin / 60 : p.lonDeg + p.lonMin / 60;
    s.ObserverLatitude = lat / rad;
    s.ObserverLongitude = lon / rad;
    s.LatitudeDegrees = p.latDeg;
    s.LatitudeMinutes = p.latMin;
    s.LongitudeDegrees = p.lonDeg;
    s.LongitudeMinutes = p.lonMin;
    s.LatitudeSign = p.latDeg < 0 ? "-" : "";
    s.LongitudeSign = p.lonDeg < 0 ? "-" : "";
    s.GMTOffset = p.gmtOffset;
    s.StandardGMTOffset = p.gmtOffset;
}

// Fixed local time, as the date and time dialogs leave it, then ComputeTimes.
inline void SetLocalTime(ProgramState& s, int year, int month, int day, int hour, int minute, int second = 0) {
    s.RealTimeMode = false;
    s.YearText = std::to_string(year);
    s.MonthText = TwoDigits(month);
    s.DayText = TwoDigits(day);
    s.HourText = TwoDigits(hour);
    s.MinuteText = TwoDigits(minute);
    s.SecondText = TwoDigits(second);
    s.Year = year;
    s.Month = month;
    s.Day = day;
    s.Hour = hour;
    s.Minute = minute;
    s.Second = second;
    ComputeTimes(s);
}

// A state with the start-up tables filled.
inline void FillTables(ProgramState& s) {
    FillCalendarTables(s);
    FillSolarSystemTables(s);
}

inline double RightAscension(const ProgramState& s) { return s.RAHours + s.RAMinutes / 60; }

inline double Declination(const ProgramState& s) {
    double d = s.DecDegrees < 0 ? s.DecDegrees - s.DecMinutes / 60 : s.DecDegrees + s.DecMinutes / 60;
    if (s.DecDegrees == 0) d *= s.DecSign;
    return d;
}

}  // namespace nocta::testing
