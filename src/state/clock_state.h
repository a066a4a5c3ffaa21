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
    double day = 0;
    double month = 0;
    double year = 0;
    double hour = 0;
    double minute = 0;
    double second = 0;
    double gmtOffset = 0;  // hours added to local time to give UT
    double standardGmtOffset = 0;
    bool gmtOffsetManual = false;
    std::string zoneLetter1;
    std::string zoneLetter2;
    std::string zoneLetter3;
    double utHour = 0;
    std::string utTimeText;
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
