#include "app/program_options.h"

#include <cerrno>
#include <cstring>

#include "actions/script_commands.h"

namespace nocta {

std::string VersionText() {
    return std::string("nocta ") + NOCTA_VERSION_TEXT + "\n" + "Copyright (C) " + std::to_string(NOCTA_RELEASE_YEAR) +
           " NOCTA+S developers\n"
           "License GPL-3.0-or-later: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n"
           "The shipped catalog data keeps the attributions and licences listed with the program.\n";
}

ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments) {
    ProgramOptions options;
    bool optionsEnded = false;
    for (const auto& argument : arguments) {
        if (optionsEnded || argument.empty() || argument[0] != '-') {
            options.script.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--quiet") {
            options.quiet = true;
            continue;
        }
        OptionsOutcome outcome;
        if (argument == "--help") {
            outcome.standardOutput = UsageText();
        } else if (argument == "--version") {
            outcome.standardOutput = VersionText();
        } else {
            // The usage lines are the help text up to its first blank line.
            std::string usage = UsageText();
            usage = usage.substr(0, usage.find("\n\n") + 1);
            outcome.exitCode = 2;
            outcome.standardError = "nocta: unknown option ";
            outcome.standardError.append(argument).append("\n").append(usage);
            outcome.standardError.append("Try 'nocta --help' for more information.\n");
        }
        options.outcome = outcome;
        return options;
    }
    return options;
}

int FinishOptions(const OptionsOutcome& outcome) {
    bool written = WriteText(stdout, outcome.standardOutput);
    // Buffered text reaches the file only here: a full disk shows at the flush.
    written = std::fflush(stdout) == 0 && written;
    if (!written) {
        const int cause = errno;
        WriteText(stderr, std::string("nocta: write error: ") + (cause ? std::strerror(cause) : "short write") + "\n");
        return 1;
    }
    WriteText(stderr, outcome.standardError);
    return outcome.exitCode;
}

std::string CannotOpenDisplayLine(const std::string& display, const std::string& wayland) {
    std::string which = !display.empty()   ? "\"" + display + "\""
                        : !wayland.empty() ? "\"" + wayland + "\" (Wayland)"
                                           : "(neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return "nocta: cannot open the display " + which + "; scripts run without one: nocta \"FIND=…\"\n";
}

bool WriteText(std::FILE* stream, const std::string& text) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

}  // namespace nocta
