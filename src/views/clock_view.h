// The main window's date, time, GMT and sidereal time labels, and the clock texts
// the log and the matches file quote.
#pragma once

#include <string>

namespace nocta {

struct Appearance;
struct ClockState;
struct ControlModel;
struct CurrentObject;
struct MainWindowModel;

// The date as typed or read: day-month-year, month-day-year with usDateOrder.
std::string DateText(const ClockState& clock);
// "hh:mm" of the UT of clock.utMinuteOfDay, minutes rounded (60 carries into the hour).
std::string UniversalTimeText(const ClockState& clock);

void ShowDate(const ClockState& clock, const Appearance& look, ControlModel& label);
// The local time and the "Back to Real Time" button.
void ShowTime(const ClockState& clock, const Appearance& look, MainWindowModel& form);
// UT of the clock's values as computed, and the Observing Log button for an object
// at least one whole degree up.
void ShowUniversalTime(const ClockState& clock, const CurrentObject& object, const Appearance& look,
                       MainWindowModel& form);
void ShowSiderealTime(const ClockState& clock, const Appearance& look, ControlModel& label);

}  // namespace nocta
