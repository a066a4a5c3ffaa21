#include "state/clock.h"
#include "state/zone_now.h"

#include <cmath>
#include <string>

#include "kernel/text_numbers.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/observer.h"
#include "state/platform.h"
#include "state/solar_system.h"
#include "state/transforms.h"

namespace nocta {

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

void FillCalendarTables(ProgramState& s) {
    for (std::size_t m = 1; m <= 12; ++m) {
        s.clock.cumulativeDays[m] = kDaysBeforeMonth[m - 1];
        s.clock.daysInMonth[m] = kDaysInMonth[m - 1];
    }
}

void ReadSystemClock(Clock& systemClock, ClockState& clock, CurrentObject& object) {
    if (!clock.realTime) return;
    LocalDateTime now = systemClock.Now();
    clock.monthText = FormatDigits(now.month, "00");
    clock.dayText = FormatDigits(now.day, "00");
    clock.yearText = FormatDigits(now.year, "0000");
    clock.month = NumericValue(clock.monthText);
    clock.day = NumericValue(clock.dayText);
    clock.year = NumericValue(clock.yearText);
    clock.hourText = FormatDigits(now.hour, "00");
    clock.minuteText = FormatDigits(now.minute, "00");
    clock.secondText = FormatDigits(now.second, "00");
    clock.hour = NumericValue(clock.hourText);
    clock.minute = NumericValue(clock.minuteText);
    clock.second = NumericValue(clock.secondText);
    if (clock.second == 0) object.riseSetValid = false;  // rise and set once a minute
}

void ComputeTimes(ProgramState& s) {
    s.clock.epochOfDate = EpochOfDate(s.clock.year, s.clock.month);
    double minuteOfText = NumericValue(s.clock.minuteText);
    UniversalTime u = UniversalTimeOf(s.clock.hour, minuteOfText, s.clock.gmtOffset);
    s.clock.utHour = u.utHour;
    s.clock.utNextDay = u.dayShift > 0;
    s.clock.utPreviousDay = u.dayShift < 0;
    // One character, assigned as such: gcc 12 warns falsely (-Wrestrict) on a ternary of literals here.
    s.clock.dayShiftMark.assign(1, u.dayShift > 0 ? '+' : u.dayShift < 0 ? '-' : ' ');
    double t = u.minuteOfDay;
    double wholeHours = std::floor(t / 60);
    s.clock.utTimeText = ClockText(wholeHours, (t / 60 - wholeHours) * 60);

    DayCount d = DaysSince1980(s.clock.year, s.clock.month, s.clock.day, u.dayShift);
    s.clock.isLeapYear = d.leapYear;
    s.clock.julianDate = JulianDateOf(d.days, s.clock.utHour, minuteOfText, s.clock.second);
    s.clock.siderealTime =
        LocalSiderealTime(d.days, s.clock.utHour, s.clock.minute, s.clock.second, s.observer.longitudeDegrees,
                          s.observer.longitudeMinutes, s.observer.longitude >= 0);
    ClockSplit st = SplitHours(s.clock.siderealTime);
    s.clock.siderealHours = st.hours;
    s.clock.siderealMinutes = st.minutes;
    s.clock.siderealSeconds = st.seconds;
}

bool IsDaylightTime(Clock& systemClock) { return systemClock.Zone().daylightNow; }

double GetZoneOffset(Clock& systemClock, ClockState& clock) {
    ZoneInfo zone = systemClock.Zone();
    clock.standardGmtOffset = zone.biasMinutes / 60;
    return ZoneOffsetHours(zone);
}

void SetZoneLetters(Clock& systemClock, ClockState& clock) {
    std::string letters = ZoneLetters(clock.standardGmtOffset, !clock.gmtOffsetManual && IsDaylightTime(systemClock));
    clock.zoneLetter1 = letters.substr(0, 1);
    clock.zoneLetter2 = letters.substr(1, 1);
    clock.zoneLetter3 = letters.substr(2, 1);
}

void ChooseDateOrder(ProgramState& s) {
    double lat = s.observer.latitudeDegrees, lon = s.observer.longitudeDegrees;
    s.clock.usDateOrder = (lat >= 32 && lon > 55) || (lat >= 24 && lon > 55 && lon < 115);
}

}  // namespace nocta
