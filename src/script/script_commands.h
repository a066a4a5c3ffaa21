// The script command language run from the command line.
#pragma once

#include <string>

namespace nocta {

struct App;

// Runs one command; false when it failed (ScriptExitCode holds the exit code).
bool ProcessScriptCommand(App& app, const std::string& command);

}  // namespace nocta
