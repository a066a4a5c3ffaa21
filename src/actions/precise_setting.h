// The "Precise positions" setting: the main window's check box and the PRECISE script command.
#pragma once

namespace nocta {

struct App;
struct MainWindowModel;
struct ProgramState;

// Switches the mode and brings the current object, its altitude, azimuth and times, the check
// box and the window caption to it; marks the home file as changed when `remember`.
void SetPrecisePositions(ProgramState& s, MainWindowModel& f, bool on, bool remember = true);
void OnPrecisePositionsToggled(App& app);  // the "Precise positions" check box
// The check box and the caption for the mode `on` (after the home file is read).
void ShowPrecisePositions(MainWindowModel& f, bool on);

}  // namespace nocta
