// The home location file (NOCTA.HOM) and the Load and Save buttons.
#pragma once

namespace nocta {

struct App;

// Reads AppDir/HomeFileName into the state and returns its first-use date
// (below 1,000,000 when it holds none). An unreadable file shows its message
// and requests the program's end (state.ExitRequested).
double ReadHomeFile(App& app);
// Writes the state to AppDir/HomeFileName; false (after its message) on failure.
bool WriteHomeFile(App& app);

void Command2_Click(App& app);  // Save
void Command3_Click(App& app);  // Load

}  // namespace nocta
