// The script command language run from the command line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/script_parsing.h"

namespace nocta {

struct App;
struct ProgramState;

// A command's argument as its keyword reads it.
struct ScriptArgument {
    std::string text;  // everything after the first "="
    double number = 0;
    ScriptClockTime time = {};
    ScriptPosition position = {};
    std::vector<std::string> words = {};
    bool wordsValid = false;
};

struct ScriptCommandRun;

// The script keywords: matching, parsing, running and the usage text all come
// from this table; the manual page and the help page are checked against it.
struct ScriptKeyword {
    // Matched, in any case, by the characters just before the first "=" (any
    // others may come first); `before` of them must precede it.
    const char* name;
    std::size_t before = 0;
    ScriptArgument (*parse)(const std::string& command, const std::string& argument) = nullptr;
    void (*run)(ScriptCommandRun& run, const ScriptArgument& argument) = nullptr;
    // Its lines of the usage text; "\n" continues the meaning under itself.
    const char* syntax = "";
    const char* meaning = "";
};
const std::vector<ScriptKeyword>& ScriptKeywords();

// The text of `nocta --help`.
std::string UsageText();

// Runs one command; false when it failed (script.exitCode holds the exit code).
bool ProcessScriptCommand(App& app, const std::string& command);

}  // namespace nocta
