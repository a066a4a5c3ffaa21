// A script run from the command line: its commands, where it stands, its exit time and exit code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nocta {

struct ScriptRun {
    bool active = false;
    std::vector<std::string> commands = std::vector<std::string>(26);  // index 0 unused
    int16_t commandIndex = 0;
    int16_t commandCount = 0;
    bool commandBusy = false;
    int16_t exitCode = 0;
    int16_t exitHour = -1;
    int16_t waitDay = 0;
    bool commandLineHasScript = false;  // known from the start: a script run asks nothing at start-up
    int16_t exitMinute = 0;             // minute of the script's exit time (script.exitHour holds the hour)
};

// Message boxes stay quiet while a script runs, and at start-up before a command line's
// script has begun; after STAY the program is the user's and asks again.
inline bool ScriptKeepsBoxesQuiet(const ScriptRun& run) { return run.active || run.commandLineHasScript; }

}  // namespace nocta
