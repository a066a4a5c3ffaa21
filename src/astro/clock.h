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

void DateButton_Click(App& app);
void TimeButton_Click(App& app);
void GetReal(App& app);

void Date_Change(App& app);
void Time_Change(App& app);
void gmt_Change(App& app);
void SiderealTime_Change(App& app);

}  // namespace nocta
