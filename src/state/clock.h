// The clock of the program's state: reads the computer's clock and zone, and
// stores the calendar results of kernel/calendar.
#pragma once

#include <string>

#include "kernel/calendar.h"
#include "state/program_state.h"

namespace nocta {

struct App;

// clock.cumulativeDays and clock.daysInMonth from the calendar's tables.
void FillCalendarTables(ProgramState& s);
void ReadSystemClock(App& app);
// UT, its text and day marks, Julian date, local sidereal time and its parts,
// epoch of date and leap year of the clock's local date and time and the place.
void ComputeTimes(ProgramState& s);
bool IsDaylightTime(App& app);
// Offset of the computer's zone in hours (west positive, daylight saving
// included); sets clock.standardGmtOffset.
double GetZoneOffset(App& app);
void SetZoneLetters(App& app);
// Sets clock.usDateOrder from the place.
void ChooseDateOrder(ProgramState& s);

// Shared by the clock, its displays and the date and time dialogs.
// "hh:mm" and "hh:mm:ss" of clock values as typed; a field that would show 60
// carries into the one before it.
std::string ClockText(double hours, double minutes);
std::string ClockText(double hours, double minutes, double seconds);
// The year in the clock's century of a device's two year digits ("27" in 2026 gives 2027).
int YearInClockCentury(const ClockState& clock, const std::string& twoDigits);

}  // namespace nocta
