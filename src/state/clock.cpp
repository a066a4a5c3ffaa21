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
