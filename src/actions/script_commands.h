// The script command language run from the command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/script_parsing.h"

namespace nocta {

struct App;
struct ProgramState;

// Runs one command; false when it failed (script.exitCode holds the exit code).
bool ProcessScriptCommand(App& app, const std::string& command);

}  // namespace nocta
