// The clock: the date and time shown (texts as typed and their values), the zone, UT, Julian date and sidereal time.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace nocta {

struct ClockState {
    bool usDateOrder = false;
    bool realTime = true;
    // The local date and time as read ("05", "2026") or as typed in the dialogs ("5", "30.5"): the
    // dialogs' defaults, the date caption and the log's header quote them. Nothing computes from them.
    std::string dayText;
    std::string monthText;
    std::string yearText;
    std::string hourText;
    std::string minuteText;
    std::string secondText;
    // The same date and time as numbers, which every computation and every formatted time reads.
    double day = 0;        // day of the month, 1 to 31
    double month = 0;      // 1 to 12
    double year = 0;       // Gregorian year, 1980 to 2199
    double hour = 0;       // local hour, 0 to 23
    double minute = 0;     // 0 to 59, decimals as typed
    double second = 0;     // 0 to 59, decimals as typed
    double gmtOffset = 0;  // hours added to local time to give UT
    double standardGmtOffset = 0;
    bool gmtOffsetManual = false;
    std::string zoneLetter1;
    std::string zoneLetter2;
    std::string zoneLetter3;
    double utHour = 0;         // local hour plus gmtOffset, brought into the UT day
    double utMinuteOfDay = 0;  // minutes after 0h UT of the UT date, 0 to below 1440
    std::string dayShiftMark = " ";
    bool utNextDay = false;
    bool utPreviousDay = false;
    double julianDate = 0;
    double siderealTime = 0;
    double siderealHours = 0;
    double siderealMinutes = 0;
    double siderealSeconds = 0;
    double epochOfDate = 0;
    bool isLeapYear = false;
    std::array<int16_t, 13> cumulativeDays{};  // index 1 to 12
    std::array<int16_t, 13> daysInMonth{};     // index 1 to 12
    bool deviceTimeNotSet = false;             // the last GPS or telescope download took the place but not the time

    bool operator==(const ClockState&) const = default;
};

}  // namespace nocta
