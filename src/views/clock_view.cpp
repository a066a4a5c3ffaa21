#include "views/clock_view.h"

#include <cmath>

#include "kernel/horizon.h"
#include "kernel/text_numbers.h"
#include "state/appearance.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/controls.h"
#include "state/current_object.h"
#include "state/main_window_model.h"

namespace nocta {

namespace {

// UT whole hours and whole minutes as shown: minutes rounded, 60 carried into the hour.
struct ShownHoursMinutes {
    double hours;
    double minutes;
};

ShownHoursMinutes UniversalHoursMinutes(const ClockState& clock) {
    const double t = clock.utMinuteOfDay;
    const double hours = std::floor(t / 60);
    const double minutes = std::round((t / 60 - hours) * 60);
    if (minutes >= 60) return {hours + 1, 0};
    return {hours, minutes};
}

}  // namespace

std::string DateText(const ClockState& clock) {
    if (clock.usDateOrder) return clock.monthText + "-" + clock.dayText + "-" + clock.yearText;
    return clock.dayText + "-" + clock.monthText + "-" + clock.yearText;
}

std::string UniversalTimeText(const ClockState& clock) {
    const ShownHoursMinutes ut = UniversalHoursMinutes(clock);
    return ClockText(ut.hours, ut.minutes);
}

void ShowDate(const ClockState& clock, const Appearance& look, ControlModel& label) {
    label.caption = DateText(clock);
    label.foreColour = look.foreColour;
}

void ShowTime(const ClockState& clock, const Appearance& look, MainWindowModel& f) {
    f.timeLabel.caption = ClockText(clock.hour, clock.minute, clock.second) + "  " + clock.zoneLetter1 +
                          clock.zoneLetter2 + clock.zoneLetter3;
    f.timeLabel.foreColour = look.foreColour;
    f.realTimeButton.visible = !clock.realTime;
    f.realTimeButton.enabled = !clock.realTime;
}

void ShowUniversalTime(const ClockState& clock, const CurrentObject& object, const Appearance& look,
                       MainWindowModel& f) {
    // Seconds that would show as 60 carry into the UT minutes.
    const ShownHoursMinutes ut = UniversalHoursMinutes(clock);
    f.universalTimeLabel.caption =
        "GMT   =  " + ClockText(ut.hours, ut.minutes, clock.second) + " " + clock.dayShiftMark;
    f.universalTimeLabel.foreColour = look.foreColour;
    bool logAllowed = object.source != ObjectSource::None && UpAtLeastOneWholeDegree(object.apparentAltitude);
    f.observingLogButton.visible = logAllowed;
    f.observingLogButton.enabled = logAllowed;
}

void ShowSiderealTime(const ClockState& clock, const Appearance& look, ControlModel& label) {
    label.caption = "Sidereal Time =  " + FormatDigits(clock.siderealHours, "00") + ":" +
                    FormatDigits(clock.siderealMinutes, "00") + ":" + FormatDigits(clock.siderealSeconds, "00");
    label.foreColour = look.foreColour;
}

}  // namespace nocta
