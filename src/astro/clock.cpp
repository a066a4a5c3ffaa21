#include "astro/clock.h"

#include <cmath>
#include <string>

#include "app/app.h"
#include "astro/solar_system.h"
#include "astro/transforms.h"
#include "astro/zone_now.h"
#include "catalog/search.h"
#include "catalog/transient.h"
#include "common/text_numbers.h"

namespace nocta {

namespace {

// Julian date of 1980 January 1.0 UT; Greenwich sidereal time then (hours) and
// the daily sidereal gain (hours). The program's own constants.
constexpr double kJD1980 = 2444239.5;
constexpr double kGST1980 = 6.65438028;
constexpr double kSiderealGainPerDay = 0.06570983;

constexpr const char* kMonthPrompt =
    "Input Month, 1-12, press OK to Keep Current Value, press 'CANCEL' to use System Time";
constexpr const char* kHourPrompt = "Input Hour, 0-23 (OR press 'CANCEL' to use System Time)";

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

// The epoch the current object's coordinates are held in for the date shown:
// its year, one more after June (as every record load and body computation sets it).
double EpochOfShownDate(const ProgramState& s) {
    return NumericValue(s.YearText) + (NumericValue(s.MonthText) > 6 ? 1 : 0);
}

std::string JulianDateTitle(const ProgramState& s) {
    return "JulianDate = " + FormatDigits(s.JulianDate, "0000000.00000");
}

}  // namespace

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
        s.CumulativeDays[m] = cumulative[m - 1];
        s.DaysInMonth[m] = lengths[m - 1];
    }
}

void ReadSystemClock(App& app) {
    ProgramState& s = app.state;
    if (!s.RealTimeMode) return;
    LocalDateTime now = app.platform.clock.Now();
    s.MonthText = FormatDigits(now.month, "00");
    s.DayText = FormatDigits(now.day, "00");
    s.YearText = FormatDigits(now.year, "0000");
    s.Month = NumericValue(s.MonthText);
    s.Day = NumericValue(s.DayText);
    s.Year = NumericValue(s.YearText);
    s.HourText = FormatDigits(now.hour, "00");
    s.MinuteText = FormatDigits(now.minute, "00");
    s.SecondText = FormatDigits(now.second, "00");
    s.Hour = NumericValue(s.HourText);
    s.Minute = NumericValue(s.MinuteText);
    s.Second = NumericValue(s.SecondText);
    if (s.Second == 0) s.RiseSetValid = false;  // rise and set once a minute
}

// UT, Julian date and local sidereal time of the local date and time shown.
// Day count from 1980 January 1.0 with every fourth year a leap year except
// 2100; valid 1901-2199. Sidereal time: linear in days from the 1980 value.
void ComputeTimes(ProgramState& s) {
    s.UTNextDay = false;
    s.UTPreviousDay = false;
    s.DayShiftMark = " ";
    s.EpochOfDate = s.Year + (s.Month > 6 ? 1 : 0);

    double minuteOfText = NumericValue(s.MinuteText);
    s.UTHour = s.Hour + s.GMTOffset;
    double t = s.UTHour * 60 + minuteOfText;
    if (t >= 1440) {
        s.UTHour -= 24;
        t -= 1440;
        s.UTNextDay = true;
        s.DayShiftMark = "+";
    }
    if (t < 0) {
        s.UTHour += 24;
        t += 1440;
        s.UTPreviousDay = true;
        s.DayShiftMark = "-";
    }
    double wholeHours = std::floor(t / 60);
    s.UTTimeText = ClockText(wholeHours, (t / 60 - wholeHours) * 60);

    double y = s.Year - 1980;
    int month = MonthIndex(s.Month);
    double d = 365 * y + s.CumulativeDays[month] + s.Day + std::floor(y / 4);
    if (IsWhole(s.Year / 4)) {
        s.IsLeapYear = true;
        if (s.Month < 3) d -= 1;
    } else {
        s.IsLeapYear = false;
    }
    if (s.UTNextDay) d += 1;
    if (s.UTPreviousDay) d -= 1;
    if (s.Year > 2100) d -= 1;
    if (s.Year == 2100) {
        s.IsLeapYear = false;
        if (s.Month > 2) d -= 1;
    }

    double jd0 = d + kJD1980;
    s.JulianDate = jd0 + s.UTHour / 24 + minuteOfText / 1440 + s.Second / 86400;

    double gst0 = kGST1980 + kSiderealGainPerDay * d;
    double ut = s.UTHour + s.Minute / 60 + s.Second / 3600;
    double lh;
    if (s.ObserverLongitude >= 0) lh = s.LongitudeDegrees / 15 + s.LongitudeMinutes / 900;
    else lh = s.LongitudeDegrees / 15 - s.LongitudeMinutes / 900;
    s.SiderealTime = FoldSiderealTime(gst0 + kSiderealGainPerDay * ut / 24 + ut - lh);

    s.SiderealHours = std::floor(s.SiderealTime);
    double m = (s.SiderealTime - s.SiderealHours) * 60;
    s.SiderealSeconds = std::floor((m - std::floor(m)) * 60);
    s.SiderealMinutes = std::floor(m);
}

bool IsDaylightTime(App& app) { return app.platform.clock.Zone().daylightNow; }

double GetZoneOffset(App& app) {
    ZoneInfo zone = app.platform.clock.Zone();
    app.state.StandardGMTOffset = zone.biasMinutes / 60;
    return ZoneOffsetHours(zone);
}

void SetZoneLetters(App& app) {
    ProgramState& s = app.state;
    std::string letters = ZoneLetters(s.StandardGMTOffset, !s.GMTOffsetManual && IsDaylightTime(app));
    s.ZoneLetter1 = letters.substr(0, 1);
    s.ZoneLetter2 = letters.substr(1, 1);
    s.ZoneLetter3 = letters.substr(2, 1);
}

void ChooseDateOrder(ProgramState& s) {
    double lat = s.LatitudeDegrees, lon = s.LongitudeDegrees;
    s.USDateOrder = (lat >= 32 && lon > 55) || (lat >= 24 && lon > 55 && lon < 115);
}

void DateButton_Click(App& app) {
    ProgramState& s = app.state;
    Dialogs& dialogs = app.platform.dialogs;
    app.platform.timer.Stop();
    double oldEpoch = EpochOfShownDate(s);

    std::string answer = dialogs.InputBox(kMonthPrompt, JulianDateTitle(s), s.MonthText);
    if (answer.empty()) {
        // GetReal has already brought the object to the real date and time.
        GetReal(app);
    } else {
        s.RealTimeMode = false;
        s.RiseSetValid = false;
        while (NumericValue(answer) < 1 || NumericValue(answer) > 12) answer = dialogs.InputBox(kMonthPrompt, "", "");
        s.MonthText = answer;
        s.Month = NumericValue(answer);

        do {
            answer = dialogs.InputBox("Input date", "Set Day of Month", s.DayText);
        } while (answer.empty() || NumericValue(answer) < 1 || NumericValue(answer) > s.DaysInMonth[MonthIndex(s.Month)]);
        s.DayText = answer;
        s.Day = NumericValue(answer);

        bool mustBeLeap = s.Day == 29 && s.Month == 2;
        std::string prompt = "Input year, 1980-2199";
        for (;;) {
            answer = dialogs.InputBox(prompt, "Set The Year", s.YearText);
            double year = NumericValue(answer);
            if (mustBeLeap && !IsWhole(year / 4)) {
                prompt = "Must be valid leap year, 1980-2199";
            } else if (mustBeLeap && year == 2100) {
                prompt = "Must be valid leap year, 1980-2199, not 2100";
            } else if (year < 1980 || year > 2199 || answer.empty()) {
                // ask again with the same prompt
            } else {
                s.YearText = answer;
                s.Year = year;
                break;
            }
        }

        if (s.CurrentObjectKind < 0) {
            if (s.TransientCatalog) UpdateFromTransientCatalog(app);
            if (s.ObjectStatus != 0) {
                ComputeTimes(s);
                s.PrecessFromEpoch = oldEpoch;
                s.PrecessToEpoch = s.EpochOfDate;
                PrecessCurrentObject(s);
            }
        } else if (s.ObjectStatus != 0) {
            ComputeTimes(s);
            ComputeSolarSystemObject(app);
        }
    }

    ResetSearch(app);
    Date_Change(app);
    app.platform.timer.Start();
}

void TimeButton_Click(App& app) {
    ProgramState& s = app.state;
    Dialogs& dialogs = app.platform.dialogs;
    app.platform.timer.Stop();

    std::string answer = dialogs.InputBox(kHourPrompt, JulianDateTitle(s), s.HourText);
    if (answer.empty()) {
        GetReal(app);
    } else {
        s.RealTimeMode = false;
        s.RiseSetValid = false;
        // An empty answer after the first counts as 0 and is accepted.
        while (NumericValue(answer) < 0 || NumericValue(answer) > 23)
            answer = dialogs.InputBox(kHourPrompt, "Input Hour", s.HourText);
        s.HourText = answer;
        s.Hour = NumericValue(answer);

        do {
            answer = dialogs.InputBox("Input minutes, 0-59", "Input Minutes", s.MinuteText);
        } while (NumericValue(answer) < 0 || NumericValue(answer) > 59);
        s.MinuteText = answer;
        s.Minute = NumericValue(answer);

        do {
            answer = dialogs.InputBox("Input seconds, 0-59", "Input Seconds", s.SecondText);
        } while (NumericValue(answer) < 0 || NumericValue(answer) > 59);
        s.SecondText = answer;
        s.Second = NumericValue(answer);
    }

    if (s.TransientCatalog) UpdateFromTransientCatalog(app);
    ResetSearch(app);
    Time_Change(app);
    app.platform.timer.Start();
}

void GetReal(App& app) {
    ProgramState& s = app.state;
    s.PrecessFromEpoch = EpochOfShownDate(s);
    s.RealTimeMode = true;
    s.RiseSetValid = false;
    ReadSystemClock(app);
    if (s.GMTOffsetManual) {
        // The user's own offset from the home file stays in force.
        s.StandardGMTOffset = s.GMTOffset;
    } else {
        s.GMTOffset = GetZoneOffset(app);
    }
    SetZoneLetters(app);
    // The object is brought to the new instant, so the times must be current first.
    ComputeTimes(s);

    if (s.CurrentObjectKind >= 0) {
        if (s.ObjectStatus != 0) ComputeSolarSystemObject(app);
    } else {
        s.PrecessToEpoch = s.EpochOfDate;
        PrecessCurrentObject(s);
        if (s.TransientCatalog) UpdateFromTransientCatalog(app);
    }

    ResetSearch(app);
    app.platform.timer.Start();
    Form_Load(app);
}

void Date_Change(App& app) {
    const ProgramState& s = app.state;
    ControlModel& label = app.form1.Date;
    if (s.USDateOrder) label.caption = s.MonthText + "-" + s.DayText + "-" + s.YearText;
    else label.caption = s.DayText + "-" + s.MonthText + "-" + s.YearText;
    label.foreColour = s.ForeColour;
}

void Time_Change(App& app) {
    const ProgramState& s = app.state;
    Form1Model& f = app.form1;
    f.Time.caption = ClockText(NumericValue(s.HourText), NumericValue(s.MinuteText), NumericValue(s.SecondText)) +
                     "  " + s.ZoneLetter1 + s.ZoneLetter2 + s.ZoneLetter3;
    f.Time.foreColour = s.ForeColour;
    f.RealTime.visible = !s.RealTimeMode;
    f.RealTime.enabled = !s.RealTimeMode;
}

void gmt_Change(App& app) {
    ProgramState& s = app.state;
    Form1Model& f = app.form1;
    ComputeTimes(s);
    // Seconds that would show as 60 carry into the UT minutes.
    double utHours = NumericValue(Left(s.UTTimeText, 2));
    double utMinutes = NumericValue(Mid(s.UTTimeText, 4, 2));
    auto seconds = CarryMinutes(utMinutes, NumericValue(s.SecondText), "00");
    std::string shown = seconds.whole == utMinutes ? s.UTTimeText : ClockText(utHours, seconds.whole);
    f.gmt.caption = "GMT   =  " + shown + ":" + seconds.minutes + " " + s.DayShiftMark;
    f.gmt.foreColour = s.ForeColour;
    bool logAllowed = s.ObjectStatus != 0 && NumericValue(s.AltitudeText) >= 1;
    f.Command7.visible = logAllowed;
    f.Command7.enabled = logAllowed;
}

void SiderealTime_Change(App& app) {
    const ProgramState& s = app.state;
    ControlModel& label = app.form1.SiderealTime;
    label.caption = "Sidereal Time =  " + FormatDigits(s.SiderealHours, "00") + ":" +
                    FormatDigits(s.SiderealMinutes, "00") + ":" + FormatDigits(s.SiderealSeconds, "00");
    label.foreColour = s.ForeColour;
}

}  // namespace nocta
