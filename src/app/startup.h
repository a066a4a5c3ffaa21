// Start-up, the command line and its script driver, shutdown.
#pragma once

#include <string>
#include <vector>

#include "state/program_state.h"

namespace nocta {

struct App;
class SerialSystem;

constexpr int kMaxScriptCommands = 25;

// The command line as one text: the arguments after the program name, joined by spaces.
std::string JoinCommandLine(const std::vector<std::string>& arguments);
// Number of ";"-separated commands the text holds.
int CountScriptCommands(const std::string& commandLine);
// Splits the command line into script.commands; false for an empty one.
bool ParseCommandLine(ProgramState& s, const std::string& commandLine);

// Connects app.comm to the serial devices and the event pump; "COMn" maps through
// files.appDir and the desktop's environment (ResolveComDevice).
void AttachSerial(App& app, SerialSystem& system);

// The start procedure. `appDir` is the folder of the home file, catalogs and logs.
void RunStartup(App& app, const std::string& appDir, const std::string& commandLine);
// The main window's close request: save question, colours back.
void OnMainWindowClose(App& app);

}  // namespace nocta
