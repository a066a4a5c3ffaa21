// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "astro/clock.h"

#include "app/app.h"

namespace nocta {

void FillCalendarTables(ProgramState& s) {
}

void ReadSystemClock(App& app) {
}

void ComputeTimes(ProgramState& s) {
}

bool IsDaylightTime(App& app) {
    return false;
}

double GetZoneOffset(App& app) {
    return 0;
}

void SetZoneLetters(App& app) {
}

void ChooseDateOrder(ProgramState& s) {
}

void DateButton_Click(App& app) {
}

void TimeButton_Click(App& app) {
}

void GetReal(App& app) {
}

void Date_Change(App& app) {
}

void Time_Change(App& app) {
}

void gmt_Change(App& app) {
}

void SiderealTime_Change(App& app) {
}

}  // namespace nocta
