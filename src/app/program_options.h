// The options of the command line: --help, --version, --quiet and "--".
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace nocta {

// What the program prints and its exit code when an option ends the run.
struct OptionsOutcome {
    int exitCode = 0;
    std::string standardOutput;
    std::string standardError;
};

// The version, copyright and licence lines of `nocta --version`.
std::string VersionText();

struct ProgramOptions {
    std::optional<OptionsOutcome> outcome;  // an option that ends the run before anything else
    bool quiet = false;                     // --quiet: a script run shows no log lines
    std::vector<std::string> script;        // the arguments that are the script
};

// Looks at the arguments before anything else runs. Up to a "--", an argument that begins
// with "-" is an option: --help and --version print and end with 0, --quiet is noted, any
// other ends with 2 after "nocta: unknown option ..." and the usage line on stderr. Every
// other argument, and every one after "--", is part of the script.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments);

// Writes the outcome's texts and gives the exit code: 1 with "nocta: write error: ..." on
// stderr when standard output could not take its text (a full disk, a closed descriptor).
int FinishOptions(const OptionsOutcome& outcome);

// The one line a window start prints when no display can be opened, naming the display tried
// (`display` from DISPLAY, `wayland` from WAYLAND_DISPLAY; both empty: none is set).
std::string CannotOpenDisplayLine(const std::string& display, const std::string& wayland);

// Writes the text byte for byte to stdout or stderr. C stdio, not iostreams: a program that
// includes <iostream> sets up every stream and locale facet before main, which a start pays for.
// False when the stream took less than all of it.
bool WriteText(std::FILE* stream, const std::string& text);

}  // namespace nocta
