#include "views/clock_view.h"

#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/clock.h"
#include "state/window_models.h"

namespace nocta {

void ShowDate(App& app) {
    const ProgramState& s = app.state;
    ControlModel& label = app.mainWindow.dateLabel;
    if (s.USDateOrder) label.caption = s.MonthText + "-" + s.DayText + "-" + s.YearText;
    else label.caption = s.DayText + "-" + s.MonthText + "-" + s.YearText;
    label.foreColour = s.ForeColour;
}

void ShowTime(App& app) {
    const ProgramState& s = app.state;
    MainWindowModel& f = app.mainWindow;
    f.timeLabel.caption = ClockText(NumericValue(s.HourText), NumericValue(s.MinuteText), NumericValue(s.SecondText)) +
                     "  " + s.ZoneLetter1 + s.ZoneLetter2 + s.ZoneLetter3;
    f.timeLabel.foreColour = s.ForeColour;
    f.realTimeButton.visible = !s.RealTimeMode;
    f.realTimeButton.enabled = !s.RealTimeMode;
}

void ShowUniversalTime(App& app) {
    ProgramState& s = app.state;
    MainWindowModel& f = app.mainWindow;
    ComputeTimes(s);
    // Seconds that would show as 60 carry into the UT minutes.
    double utHours = NumericValue(Left(s.UTTimeText, 2));
    double utMinutes = NumericValue(Mid(s.UTTimeText, 4, 2));
    auto seconds = CarryMinutes(utMinutes, NumericValue(s.SecondText), "00");
    std::string shown = seconds.whole == utMinutes ? s.UTTimeText : ClockText(utHours, seconds.whole);
    f.universalTimeLabel.caption = "GMT   =  " + shown + ":" + seconds.minutes + " " + s.DayShiftMark;
    f.universalTimeLabel.foreColour = s.ForeColour;
    bool logAllowed = s.ObjectStatus != ObjectSource::None && NumericValue(s.AltitudeText) >= 1;
    f.observingLogButton.visible = logAllowed;
    f.observingLogButton.enabled = logAllowed;
}

void ShowSiderealTime(App& app) {
    const ProgramState& s = app.state;
    ControlModel& label = app.mainWindow.siderealTimeLabel;
    label.caption = "Sidereal Time =  " + FormatDigits(s.SiderealHours, "00") + ":" +
                    FormatDigits(s.SiderealMinutes, "00") + ":" + FormatDigits(s.SiderealSeconds, "00");
    label.foreColour = s.ForeColour;
}

}  // namespace nocta
