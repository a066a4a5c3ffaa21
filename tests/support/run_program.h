// Runs a program as a child process with extra environment, capturing its output.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace nocta::testing {

struct ProgramRun {
    int exitCode = -1;  // -1 when it did not end in time (it is then killed)
    bool timedOut = false;
    std::string standardOutput;
    std::string standardError;
    double seconds = 0;
};

// `environment` entries are added to (or replace) this process's environment;
// an empty value removes the variable.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& environment, double timeoutSeconds = 30);

}  // namespace nocta::testing
