// Calendar, clock, time zone, Julian date and sidereal time; the date and time
// dialogs and their displays.
#pragma once

#include "app/program_state.h"

namespace nocta {

struct App;

void FillCalendarTables(ProgramState& s);
void ReadSystemClock(App& app);
void ComputeTimes(ProgramState& s);
// A raw sidereal time (hours) brought into 0..24; exactly 24 stays 24.
double FoldSiderealTime(double hours);
bool IsDaylightTime(App& app);
// Offset of the computer's zone in hours (west positive, daylight saving
// included); sets StandardGMTOffset.
double GetZoneOffset(App& app);
void SetZoneLetters(App& app);
// Sets USDateOrder from the place.
void ChooseDateOrder(ProgramState& s);

void OnDate(App& app);
void OnTime(App& app);
void OnBackToRealTime(App& app);

void ShowDate(App& app);
void ShowTime(App& app);
void ShowUniversalTime(App& app);
void ShowSiderealTime(App& app);

}  // namespace nocta
