#include "views/clock_view.h"

#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/appearance.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/controls.h"
#include "state/current_object.h"
#include "state/main_window_model.h"

namespace nocta {

void ShowDate(App& app) {
    const ProgramState& s = app.state;
    ControlModel& label = app.mainWindow.dateLabel;
    if (s.clock.usDateOrder)
        label.caption = s.clock.monthText + "-" + s.clock.dayText + "-" + s.clock.yearText;
    else
        label.caption = s.clock.dayText + "-" + s.clock.monthText + "-" + s.clock.yearText;
    label.foreColour = s.appearance.foreColour;
}

void ShowTime(App& app) {
    const ProgramState& s = app.state;
    MainWindowModel& f = app.mainWindow;
    f.timeLabel.caption =
        ClockText(NumericValue(s.clock.hourText), NumericValue(s.clock.minuteText), NumericValue(s.clock.secondText)) +
        "  " + s.clock.zoneLetter1 + s.clock.zoneLetter2 + s.clock.zoneLetter3;
    f.timeLabel.foreColour = s.appearance.foreColour;
    f.realTimeButton.visible = !s.clock.realTime;
    f.realTimeButton.enabled = !s.clock.realTime;
}

void ShowUniversalTime(App& app) {
    ProgramState& s = app.state;
    MainWindowModel& f = app.mainWindow;
    ComputeTimes(s);
    // Seconds that would show as 60 carry into the UT minutes.
    double utHours = NumericValue(Left(s.clock.utTimeText, 2));
    double utMinutes = NumericValue(Mid(s.clock.utTimeText, 4, 2));
    auto seconds = CarryMinutes(utMinutes, NumericValue(s.clock.secondText), "00");
    std::string shown = seconds.whole == utMinutes ? s.clock.utTimeText : ClockText(utHours, seconds.whole);
    f.universalTimeLabel.caption = "GMT   =  " + shown + ":" + seconds.minutes + " " + s.clock.dayShiftMark;
    f.universalTimeLabel.foreColour = s.appearance.foreColour;
    bool logAllowed = s.object.source != ObjectSource::None && NumericValue(s.object.altitudeText) >= 1;
    f.observingLogButton.visible = logAllowed;
    f.observingLogButton.enabled = logAllowed;
}

void ShowSiderealTime(App& app) {
    const ProgramState& s = app.state;
    ControlModel& label = app.mainWindow.siderealTimeLabel;
    label.caption = "Sidereal Time =  " + FormatDigits(s.clock.siderealHours, "00") + ":" +
                    FormatDigits(s.clock.siderealMinutes, "00") + ":" + FormatDigits(s.clock.siderealSeconds, "00");
    label.foreColour = s.appearance.foreColour;
}

}  // namespace nocta
