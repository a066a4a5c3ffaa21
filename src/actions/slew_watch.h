// The main window says while the telescope slews, and when the slew is over:
// for the INDI mount from its coordinates' state, for the serial families that
// can tell (Meade, Celestron NexStar) by asking at each refresh. Other
// families, and scripts (the window is hidden), are not watched.
#pragma once

#include <string>

namespace nocta {

struct App;

// The general note of each watched phase; empty for none.
std::string SlewNote(const App& app);

// After a GoTo from the window that the telescope took.
void StartSlewWatch(App& app);

// At each refresh tick: asks the telescope while its slew is watched, and
// puts the note up when the phase changes. Never while a conversation runs.
void WatchSlew(App& app);

}  // namespace nocta
