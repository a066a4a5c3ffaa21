#include "actions/clock_actions.h"

#include <cmath>
#include <string>

#include "actions/main_window_actions.h"
#include "actions/search.h"
#include "actions/transient.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/clock.h"
#include "state/solar_system.h"
#include "state/transforms.h"
#include "views/clock_view.h"

namespace nocta {

namespace {

constexpr const char* kMonthPrompt =
    "Input Month, 1-12, press OK to Keep Current Value, press 'CANCEL' to use System Time";
constexpr const char* kHourPrompt = "Input Hour, 0-23 (OR press 'CANCEL' to use System Time)";

// The epoch the current object's coordinates are held in for the date shown:
// its year, one more after June (as every record load and body computation sets it).
double EpochOfShownDate(const ProgramState& s) {
    return NumericValue(s.YearText) + (NumericValue(s.MonthText) > 6 ? 1 : 0);
}

std::string JulianDateTitle(const ProgramState& s) {
    return "JulianDate = " + FormatDigits(s.JulianDate, "0000000.00000");
}

}  // namespace

void OnDate(App& app) {
    ProgramState& s = app.state;
    Dialogs& dialogs = app.platform.dialogs;
    app.platform.timer.Stop();
    double oldEpoch = EpochOfShownDate(s);

    std::string answer = dialogs.InputBox(kMonthPrompt, JulianDateTitle(s), s.MonthText);
    if (answer.empty()) {
        // GetReal has already brought the object to the real date and time.
        OnBackToRealTime(app);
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

        if (s.CurrentObjectKind < Body::Sun) {
            if (s.TransientCatalog) UpdateFromTransientCatalog(app);
            if (s.ObjectStatus != ObjectSource::None) {
                ComputeTimes(s);
                s.PrecessFromEpoch = oldEpoch;
                s.PrecessToEpoch = s.EpochOfDate;
                PrecessCurrentObject(s);
            }
        } else if (s.ObjectStatus != ObjectSource::None) {
            ComputeTimes(s);
            ComputeSolarSystemObject(app);
        }
    }

    ResetSearch(app);
    ShowDate(app);
    app.platform.timer.Start();
}

void OnTime(App& app) {
    ProgramState& s = app.state;
    Dialogs& dialogs = app.platform.dialogs;
    app.platform.timer.Stop();

    std::string answer = dialogs.InputBox(kHourPrompt, JulianDateTitle(s), s.HourText);
    if (answer.empty()) {
        OnBackToRealTime(app);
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
    ShowTime(app);
    app.platform.timer.Start();
}

void OnBackToRealTime(App& app) {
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

    if (s.CurrentObjectKind >= Body::Sun) {
        if (s.ObjectStatus != ObjectSource::None) ComputeSolarSystemObject(app);
    } else {
        s.PrecessToEpoch = s.EpochOfDate;
        PrecessCurrentObject(s);
        if (s.TransientCatalog) UpdateFromTransientCatalog(app);
    }

    ResetSearch(app);
    app.platform.timer.Start();
    RefreshAll(app);
}

}  // namespace nocta
