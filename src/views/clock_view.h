// The main window's date, time, GMT and sidereal time labels.
#pragma once

namespace nocta {

struct App;

void ShowDate(App& app);
void ShowTime(App& app);
void ShowUniversalTime(App& app);
void ShowSiderealTime(App& app);

}  // namespace nocta
