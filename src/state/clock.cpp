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

int YearInClockCentury(const ClockState& clock, const std::string& twoDigits) {
    return static_cast<int>(std::trunc(clock.year / 100) * 100 + NumericValue(twoDigits));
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
    clock.month = now.month;
    clock.day = now.day;
    clock.year = now.year;
    clock.hour = now.hour;
    clock.minute = now.minute;
    clock.second = now.second;
    clock.monthText = FormatDigits(clock.month, "00");
    clock.dayText = FormatDigits(clock.day, "00");
    clock.yearText = FormatDigits(clock.year, "0000");
    clock.hourText = FormatDigits(clock.hour, "00");
    clock.minuteText = FormatDigits(clock.minute, "00");
    clock.secondText = FormatDigits(clock.second, "00");
    if (clock.second == 0) object.riseSetValid = false;  // rise and set once a minute
}

void ComputeTimes(ProgramState& s) {
    s.clock.epochOfDate = EpochOfDate(s.clock.year, s.clock.month);
    UniversalTime u = UniversalTimeOf(s.clock.hour, s.clock.minute, s.clock.gmtOffset);
    s.clock.utHour = u.utHour;
    s.clock.utNextDay = u.dayShift > 0;
    s.clock.utPreviousDay = u.dayShift < 0;
    // One character, assigned as such: gcc 12 warns falsely (-Wrestrict) on a ternary of literals here.
    s.clock.dayShiftMark.assign(1, u.dayShift > 0 ? '+' : u.dayShift < 0 ? '-' : ' ');
    s.clock.utMinuteOfDay = u.minuteOfDay;

    DayCount d = DaysSince1980(s.clock.year, s.clock.month, s.clock.day, u.dayShift);
    s.clock.isLeapYear = d.leapYear;
    s.clock.julianDate = JulianDateOf(d.days, s.clock.utHour, s.clock.minute, s.clock.second);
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

void StoreZoneLetters(ClockState& clock, bool daylight) {
    std::string letters = ZoneLetters(clock.standardGmtOffset, daylight);
    clock.zoneLetter1 = letters.substr(0, 1);
    clock.zoneLetter2 = letters.substr(1, 1);
    clock.zoneLetter3 = letters.substr(2, 1);
}

void SetZoneLetters(Clock& systemClock, ClockState& clock) {
    StoreZoneLetters(clock, !clock.gmtOffsetManual && IsDaylightTime(systemClock));
}

void ChooseDateOrder(ProgramState& s) {
    double lat = s.observer.latitudeDegrees, lon = s.observer.longitudeDegrees;
    s.clock.usDateOrder = (lat >= 32 && lon > 55) || (lat >= 24 && lon > 55 && lon < 115);
}

}  // namespace nocta
