// Calendar, clock, time zone, Julian date and sidereal time of the program's state.
#pragma once

#include <string>

#include "state/program_state.h"

namespace nocta {

struct App;

void FillCalendarTables(ProgramState& s);
void ReadSystemClock(App& app);
void ComputeTimes(ProgramState& s);
// A raw sidereal time (hours) brought into 0..24; exactly 24 stays 24.
double FoldSiderealTime(double hours);
bool IsDaylightTime(App& app);
// Offset of the computer's zone in hours (west positive, daylight saving
// included); sets clock.standardGmtOffset.
double GetZoneOffset(App& app);
void SetZoneLetters(App& app);
// Sets clock.usDateOrder from the place.
void ChooseDateOrder(ProgramState& s);

// Shared by the clock, its displays and the date and time dialogs.
// A month number used as a table index, held to 1..12.
int MonthIndex(double month);
bool IsWhole(double value);
// "hh:mm" and "hh:mm:ss" of clock values as typed; a field that would show 60
// carries into the one before it.
std::string ClockText(double hours, double minutes);
std::string ClockText(double hours, double minutes, double seconds);

}  // namespace nocta
