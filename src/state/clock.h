// The clock of the program's state: reads the computer's clock and zone, and
// stores the calendar results of kernel/calendar.
#pragma once

#include <string>

#include "kernel/calendar.h"
#include "state/program_state.h"

namespace nocta {

struct ClockState;
struct CurrentObject;
class Clock;

// clock.cumulativeDays and clock.daysInMonth from the calendar's tables.
void FillCalendarTables(ProgramState& s);
// Real-time mode: the clock's date and time texts and values from the computer's
// local time; at each whole minute the object's rise and set are to be computed again.
void ReadSystemClock(Clock& systemClock, ClockState& clock, CurrentObject& object);
// UT, its text and day marks, Julian date, local sidereal time and its parts,
// epoch of date and leap year of the clock's local date and time and the place.
void ComputeTimes(ProgramState& s);
// Whether the computer's zone is on daylight saving time now.
bool IsDaylightTime(Clock& systemClock);
// Offset of the computer's zone in hours (west positive, daylight saving
// included); sets clock.standardGmtOffset.
double GetZoneOffset(Clock& systemClock, ClockState& clock);
// clock.zoneLetter1 to 3 of clock.standardGmtOffset, daylight time or not.
void StoreZoneLetters(ClockState& clock, bool daylight);
// The same, daylight saving as the zone has it now unless the offset is the user's own.
void SetZoneLetters(Clock& systemClock, ClockState& clock);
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
