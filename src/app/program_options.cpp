#include "app/program_options.h"

#include "actions/script_commands.h"

namespace nocta {

std::string VersionText() {
    return std::string("nocta ") + NOCTA_VERSION_TEXT + "\n" +
           "Copyright (C) 2026 NOCTA+S developers\n"
           "License GPL-3.0-or-later: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n"
           "The shipped catalog data keeps the attributions and licences listed with the program.\n";
}

std::optional<OptionsOutcome> HandleProgramOptions(const std::vector<std::string>& arguments) {
    for (const auto& argument : arguments) {
        if (argument.empty() || argument[0] != '-') continue;
        OptionsOutcome outcome;
        if (argument == "--help") {
            outcome.standardOutput = UsageText();
        } else if (argument == "--version") {
            outcome.standardOutput = VersionText();
        } else {
            // The usage line is the help text up to its first blank line.
            std::string usage = UsageText();
            usage = usage.substr(0, usage.find("\n\n") + 1);
            outcome.exitCode = 2;
            outcome.standardError = "nocta: unknown option ";
            outcome.standardError.append(argument).append("\n").append(usage);
            outcome.standardError.append("Try 'nocta --help' for more information.\n");
        }
        return outcome;
    }
    return std::nullopt;
}

std::string CannotOpenDisplayLine(const std::string& display, const std::string& wayland) {
    std::string which = !display.empty()   ? "\"" + display + "\""
                        : !wayland.empty() ? "\"" + wayland + "\" (Wayland)"
                                           : "(neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return "nocta: cannot open the display " + which + "; scripts run without one: nocta \"FIND=…\"\n";
}

void WriteText(std::FILE* stream, const std::string& text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace nocta
