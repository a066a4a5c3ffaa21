// The clock: the date and time shown (texts as typed and their values), the zone, UT, Julian date and sidereal time.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace nocta {

struct ClockState {
    bool usDateOrder = false;
    bool realTime = true;
    std::string dayText;
    std::string monthText;
    std::string yearText;
    std::string hourText;
    std::string minuteText;
    std::string secondText;
    // The clock's local civil date and time (the zone of gmtOffset), the values of the texts.
    double day = 0;                // day of the month, 1 to 31
    double month = 0;              // 1 to 12
    double year = 0;               // Gregorian calendar year
    double hour = 0;               // local hour, 0 to 23
    double minute = 0;             // local minute, 0 to 59
    double second = 0;             // local second, 0 to 59
    double gmtOffset = 0;          // hours added to local time to give UT
    double standardGmtOffset = 0;  // hours, the zone's offset without daylight saving, west positive
    bool gmtOffsetManual = false;
    std::string zoneLetter1;
    std::string zoneLetter2;
    std::string zoneLetter3;
    double utHour = 0;  // hours: hour + gmtOffset folded into the UT date (the minutes stay apart)
    std::string utTimeText;
    std::string dayShiftMark = " ";
    bool utNextDay = false;
    bool utPreviousDay = false;
    double julianDate = 0;       // days, Julian date of the clock's instant in UT
    double siderealTime = 0;     // hours 0 to 24, local mean sidereal time
    double siderealHours = 0;    // whole hours of siderealTime
    double siderealMinutes = 0;  // whole minutes of time of siderealTime past its hours
    double siderealSeconds = 0;  // seconds of time of siderealTime past its minutes
    double epochOfDate = 0;      // years: the equinox of date precession aims at, the year plus one after June
    bool isLeapYear = false;
    std::array<int16_t, 13> cumulativeDays{};  // index 1 to 12
    std::array<int16_t, 13> daysInMonth{};     // index 1 to 12
    bool deviceTimeNotSet = false;             // the last GPS or telescope download took the place but not the time

    bool operator==(const ClockState&) const = default;
};

}  // namespace nocta
