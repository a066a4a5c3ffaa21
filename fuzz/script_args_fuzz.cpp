// Arguments of script commands: WAIT and EXIT times, positions, SHELL words.
#include <cstdint>
#include <string>
#include <vector>

#include "actions/script_commands.h"
#include "kernel/script_parsing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    nocta::ParseScriptClockTime("WAIT=" + text, true);
    nocta::ParseScriptClockTime("EXIT=" + text, false);
    nocta::ParseScriptPosition(text);
    nocta::ParseScriptPosition("2000RA=" + text);
    std::vector<std::string> words;
    nocta::SplitShellWords(text, words);
    return 0;
}
