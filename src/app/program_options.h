// The options of the command line: --help, --version, and nothing else.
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

// Looks at the arguments before anything else runs. An argument that begins
// with "-" is an option: --help and --version print and end with 0, any other
// ends with 2 after "nocta: unknown option ..." and the usage line on stderr.
// Empty when no argument is an option: the arguments are a script.
std::optional<OptionsOutcome> HandleProgramOptions(const std::vector<std::string>& arguments);

// The one line a window start prints when no display can be opened, naming the display tried
// (`display` from DISPLAY, `wayland` from WAYLAND_DISPLAY; both empty: none is set).
std::string CannotOpenDisplayLine(const std::string& display, const std::string& wayland);

// Writes the text byte for byte to stdout or stderr. C stdio, not iostreams: a program that
// includes <iostream> sets up every stream and locale facet before main, which a start pays for.
void WriteText(std::FILE* stream, const std::string& text);

}  // namespace nocta
