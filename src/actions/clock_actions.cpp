#include "actions/clock_actions.h"

#include <cmath>
#include <string>

#include "actions/ask_until_valid.h"
#include "actions/main_window_actions.h"
#include "actions/search.h"
#include "actions/transient.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/main_window_model.h"
#include "state/search_state.h"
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
double EpochOfShownDate(const ProgramState& s) { return s.clock.year + (s.clock.month > 6 ? 1 : 0); }

std::string JulianDateTitle(const ProgramState& s) {
    return "JulianDate = " + FormatDigits(s.clock.julianDate, "0000000.00000");
}

}  // namespace

namespace {

bool MinuteOrSecond(const std::string& answer) { return !(NumericValue(answer) < 0 || NumericValue(answer) > 59); }

}  // namespace

void OnDate(App& app) {
    ProgramState& s = app.state;
    Dialogs& dialogs = app.platform.dialogs;
    app.platform.timer.Stop();
    double oldEpoch = EpochOfShownDate(s);

    std::string answer = dialogs.InputBox(kMonthPrompt, JulianDateTitle(s), s.clock.monthText);
    if (answer.empty()) {
        // GetReal has already brought the object to the real date and time.
        OnBackToRealTime(app);
    } else {
        s.clock.realTime = false;
        s.object.riseSetValid = false;
        answer = AskAgainUntil(dialogs, answer, {kMonthPrompt, "", ""},
                               [](const std::string& a) { return !(NumericValue(a) < 1 || NumericValue(a) > 12); });
        s.clock.monthText = answer;
        s.clock.month = NumericValue(answer);

        answer = AskUntil(dialogs, {"Input date", "Set Day of Month", s.clock.dayText}, [&s](const std::string& a) {
            return !(a.empty() || NumericValue(a) < 1 ||
                     NumericValue(a) > s.clock.daysInMonth[MonthIndex(s.clock.month)]);
        });
        s.clock.dayText = answer;
        s.clock.day = NumericValue(answer);

        bool mustBeLeap = s.clock.day == 29 && s.clock.month == 2;
        std::string prompt = "Input year, 1980-2199";
        for (;;) {
            answer = dialogs.InputBox(prompt, "Set The Year", s.clock.yearText);
            double year = NumericValue(answer);
            if (mustBeLeap && !IsWhole(year / 4)) {
                prompt = "Must be valid leap year, 1980-2199";
            } else if (mustBeLeap && year == 2100) {
                prompt = "Must be valid leap year, 1980-2199, not 2100";
            } else if (year < 1980 || year > 2199 || answer.empty()) {
                // ask again with the same prompt
            } else {
                s.clock.yearText = answer;
                s.clock.year = year;
                break;
            }
        }

        if (s.object.body < Body::Sun) {
            if (s.search.transientCatalog) UpdateFromTransientCatalog(app);
            if (s.object.source != ObjectSource::None) {
                ComputeTimes(s);
                s.object.precessFromEpoch = oldEpoch;
                s.object.precessToEpoch = s.clock.epochOfDate;
                PrecessCurrentObject(s);
            }
        } else if (s.object.source != ObjectSource::None) {
            ComputeTimes(s);
            ComputeSolarSystemObject(app.state);
        }
    }

    ResetSearch(app.state, app.mainWindow, app.search);
    ShowDate(s.clock, s.appearance, app.mainWindow.dateLabel);
    app.platform.timer.Start();
}

void OnTime(App& app) {
    ProgramState& s = app.state;
    Dialogs& dialogs = app.platform.dialogs;
    app.platform.timer.Stop();

    std::string answer = dialogs.InputBox(kHourPrompt, JulianDateTitle(s), s.clock.hourText);
    if (answer.empty()) {
        OnBackToRealTime(app);
    } else {
        s.clock.realTime = false;
        s.object.riseSetValid = false;
        // An empty answer after the first counts as 0 and is accepted.
        answer = AskAgainUntil(dialogs, answer, {kHourPrompt, "Input Hour", s.clock.hourText},
                               [](const std::string& a) { return !(NumericValue(a) < 0 || NumericValue(a) > 23); });
        s.clock.hourText = answer;
        s.clock.hour = NumericValue(answer);

        answer = AskUntil(dialogs, {"Input minutes, 0-59", "Input Minutes", s.clock.minuteText}, MinuteOrSecond);
        s.clock.minuteText = answer;
        s.clock.minute = NumericValue(answer);

        answer = AskUntil(dialogs, {"Input seconds, 0-59", "Input Seconds", s.clock.secondText}, MinuteOrSecond);
        s.clock.secondText = answer;
        s.clock.second = NumericValue(answer);
    }

    if (s.search.transientCatalog) UpdateFromTransientCatalog(app);
    ResetSearch(app.state, app.mainWindow, app.search);
    ShowTime(s.clock, s.appearance, app.mainWindow);
    app.platform.timer.Start();
}

void OnBackToRealTime(App& app) {
    ProgramState& s = app.state;
    s.object.precessFromEpoch = EpochOfShownDate(s);
    s.clock.realTime = true;
    s.object.riseSetValid = false;
    ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
    if (s.clock.gmtOffsetManual) {
        // The user's own offset from the home file stays in force.
        s.clock.standardGmtOffset = s.clock.gmtOffset;
    } else {
        s.clock.gmtOffset = GetZoneOffset(app.platform.clock, app.state.clock);
    }
    SetZoneLetters(app.platform.clock, app.state.clock);
    // The object is brought to the new instant, so the times must be current first.
    ComputeTimes(s);

    if (s.object.body >= Body::Sun) {
        if (s.object.source != ObjectSource::None) ComputeSolarSystemObject(app.state);
    } else {
        s.object.precessToEpoch = s.clock.epochOfDate;
        PrecessCurrentObject(s);
        if (s.search.transientCatalog) UpdateFromTransientCatalog(app);
    }

    ResetSearch(app.state, app.mainWindow, app.search);
    app.platform.timer.Start();
    RefreshAll(app);
}

}  // namespace nocta
