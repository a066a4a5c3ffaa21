#include "state/clock.h"
#include "state/zone_now.h"

#include <cmath>
#include <string>

#include "kernel/text_numbers.h"
#include "state/app.h"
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

void ReadSystemClock(App& app) {
    ProgramState& s = app.state;
    if (!s.clock.realTime) return;
    LocalDateTime now = app.platform.clock.Now();
    s.clock.month = now.month;
    s.clock.day = now.day;
    s.clock.year = now.year;
    s.clock.hour = now.hour;
    s.clock.minute = now.minute;
    s.clock.second = now.second;
    s.clock.monthText = FormatDigits(s.clock.month, "00");
    s.clock.dayText = FormatDigits(s.clock.day, "00");
    s.clock.yearText = FormatDigits(s.clock.year, "0000");
    s.clock.hourText = FormatDigits(s.clock.hour, "00");
    s.clock.minuteText = FormatDigits(s.clock.minute, "00");
    s.clock.secondText = FormatDigits(s.clock.second, "00");
    if (s.clock.second == 0) s.object.riseSetValid = false;  // rise and set once a minute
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
