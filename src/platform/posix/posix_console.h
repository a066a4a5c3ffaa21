// A script run's command log lines on the process's standard output and standard error.
#pragma once

#include <string>

#include "state/platform.h"

namespace nocta {

// Opens /dev/null on each of standard input, output and error that the process was started
// without (`nocta SCRIPT >&-`): the next file opened would take its number, and the log lines
// meant for the terminal would go into the log, a catalog or a serial port.
void KeepStandardStreamsOpen();

class StandardStreamsConsole : public ScriptConsole {
public:
    // Every line goes to standard output; an error line also to standard error, with the
    // program's name in front. Where both streams are one file (a terminal, `2>&1`) an error
    // line is written once, on standard error. `silent` (--quiet) writes nothing.
    void LogLine(const std::string& line, bool error) override;
    bool silent = false;
};

}  // namespace nocta
