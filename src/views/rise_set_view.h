// The rise, transit and set lines of the main window.
#pragma once

namespace nocta {

struct Appearance;
struct ControlModel;
struct CurrentObject;

void ShowRiseTime(const CurrentObject& object, const Appearance& look, ControlModel& label);
void ShowTransitTime(const CurrentObject& object, const Appearance& look, ControlModel& label);
void ShowSetTime(const CurrentObject& object, const Appearance& look, ControlModel& label);

}  // namespace nocta
