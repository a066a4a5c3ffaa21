// The home location file (NOCTA.HOM) and the Load and Save buttons.
#pragma once

#include <optional>
#include <string>

namespace nocta {

struct App;
struct ProgramState;

// Reads files.appDir/files.homeFileName into the state and returns its first-use date
// (below 1,000,000 when it holds none). An unreadable file shows its message
// and requests the program's end (EndProgram with code 1).
double ReadHomeFile(App& app);
// As ReadHomeFile, for a file the user picked in the Load window: an unreadable
// file shows the same message but leaves the state (and files.homeFileName) as it was
// and the program goes on; the result is then empty.
std::optional<double> LoadHomeFile(App& app);
// Writes the state to files.appDir/files.homeFileName; false (after its message) on failure.
// The old file is replaced in one step (temporary file, then rename), so a
// failed save never leaves it half written.
bool WriteHomeFile(App& app);

// The file name a save goes to: ".HOM" put on or in place of a 3-letter extension.
std::string HomeFileNameWithExtension(const std::string& name);
// The bytes WriteHomeFile puts at the start of the file for this state.
std::string EncodeHomeFile(const ProgramState& s);
// files.appDir and a file name joined with one "/".
std::string AppDirPath(const ProgramState& s, const std::string& fileName);

void OnSaveHome(App& app);
void OnLoadHome(App& app);

}  // namespace nocta
