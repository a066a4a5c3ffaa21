// Helpers of the Sun, Moon, planet and rise/set tests: an observer and a fixed
// local date and time brought through the program's own clock computation.
#pragma once

#include <string>

#include "kernel/angles.h"
#include "kernel/text_numbers.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/observer.h"
#include "state/program_state.h"
#include "state/solar_system.h"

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
    const double rad = nocta::kDegreesPerRadian;
    const double lat = p.latDeg < 0 ? p.latDeg - p.latMin / 60 : p.latDeg + p.latMin / 60;
    const double lon = p.lonDeg < 0 ? p.lonDeg - p.lonMin / 60 : p.lonDeg + p.lonMin / 60;
    s.observer.latitude = lat / rad;
    s.observer.longitude = lon / rad;
    s.observer.latitudeDegrees = p.latDeg;
    s.observer.latitudeMinutes = p.latMin;
    s.observer.longitudeDegrees = p.lonDeg;
    s.observer.longitudeMinutes = p.lonMin;
    s.observer.latitudeSign = p.latDeg < 0 ? "-" : "";
    s.observer.longitudeSign = p.lonDeg < 0 ? "-" : "";
    s.clock.gmtOffset = p.gmtOffset;
    s.clock.standardGmtOffset = p.gmtOffset;
}

// Fixed local time, as the date and time dialogs leave it, then ComputeTimes.
inline void SetLocalTime(ProgramState& s, int year, int month, int day, int hour, int minute, int second = 0) {
    s.clock.realTime = false;
    s.clock.yearText = std::to_string(year);
    s.clock.monthText = TwoDigits(month);
    s.clock.dayText = TwoDigits(day);
    s.clock.hourText = TwoDigits(hour);
    s.clock.minuteText = TwoDigits(minute);
    s.clock.secondText = TwoDigits(second);
    s.clock.year = year;
    s.clock.month = month;
    s.clock.day = day;
    s.clock.hour = hour;
    s.clock.minute = minute;
    s.clock.second = second;
    ComputeTimes(s);
}

// A state with the start-up tables filled.
inline void FillTables(ProgramState& s) {
    FillCalendarTables(s);
    FillSolarSystemTables(s);
}

inline double RightAscension(const ProgramState& s) {
    return s.object.position.raHours + s.object.position.raMinutes / 60;
}

inline double Declination(const ProgramState& s) {
    double d = s.object.position.decDegrees < 0 ? s.object.position.decDegrees - s.object.position.decMinutes / 60
                                                : s.object.position.decDegrees + s.object.position.decMinutes / 60;
    if (s.object.position.decDegrees == 0) d *= s.object.position.decSign;
    return d;
}

}  // namespace nocta::testing
