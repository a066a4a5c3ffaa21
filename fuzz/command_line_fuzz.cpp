// Splitting a command line into script commands.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/startup.h"
#include "state/program_state.h"
#include "state/script_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    nocta::ProgramState state;
    int count = nocta::CountScriptCommands(line);
    bool script = nocta::ParseCommandLine(state, line);
    if (script != !line.empty()) std::abort();
    if (state.script.commandCount > nocta::kMaxScriptCommands) std::abort();
    if (script && state.script.commandCount != std::min(count, nocta::kMaxScriptCommands)) std::abort();
    return 0;
}
