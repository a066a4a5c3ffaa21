// The rise, transit and set lines of the main window.
#pragma once

namespace nocta {

struct App;

void ShowRiseTime(App& app);
void ShowTransitTime(App& app);
void ShowSetTime(App& app);

}  // namespace nocta
