// The rise, transit and set lines of the main window.
#pragma once

#include "state/appearance.h"
#include "state/current_object.h"
#include "state/window_models.h"

namespace nocta {

void ShowRiseTime(const CurrentObject& object, const Appearance& look, ControlModel& label);
void ShowTransitTime(const CurrentObject& object, const Appearance& look, ControlModel& label);
void ShowSetTime(const CurrentObject& object, const Appearance& look, ControlModel& label);

}  // namespace nocta
