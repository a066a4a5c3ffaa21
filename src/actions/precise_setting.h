// The "Precise positions" setting: the main window's check box and the PRECISE script command.
#pragma once

namespace nocta {

struct App;

// Switches the mode and brings the current object, its altitude, azimuth and times, the check
// box and the window caption to it; marks the home file as changed when `remember`.
void SetPrecisePositions(App& app, bool on, bool remember = true);
void OnPrecisePositionsToggled(App& app);  // the "Precise positions" check box
// The check box and the caption for the mode in force (after the home file is read).
void ShowPrecisePositions(App& app);

}  // namespace nocta
