// The main window's Date, Time and Back to Real Time buttons.
#pragma once

namespace nocta {

struct App;

void OnDate(App& app);
void OnTime(App& app);
void OnBackToRealTime(App& app);

}  // namespace nocta
