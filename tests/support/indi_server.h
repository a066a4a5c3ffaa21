// An INDI server with chosen drivers, run by a test in its temporary folder
// (drivers keep their settings under HOME, which points there), and INDI's
// command-line clients to look at and change its properties.
#pragma once

#include <unistd.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/background_process.h"
#include "support/run_program.h"

namespace nocta::testing {

inline bool IndiInstalled() {
    return access("/usr/bin/indiserver", X_OK) == 0 && access("/usr/bin/indi_getprop", X_OK) == 0;
}

inline const char* kIndiMissing = "INDI is not installed (Debian packages indi-bin; scripts/dev.sh installs it)";

class IndiServer {
public:
    IndiServer(const std::vector<std::string>& drivers, const std::string& folder) : folder_(folder) {
        port_ = FreeLoopbackPort();
        std::vector<std::string> args = {"indiserver", "-p", std::to_string(port_),        "-r",
                                         "0",          "-u", folder + "/indiserver.socket"};
        args.insert(args.end(), drivers.begin(), drivers.end());
        process_ = std::make_unique<BackgroundProcess>(args, std::map<std::string, std::string>{{"HOME", folder}},
                                                       folder + "/indiserver.log");
        up_ = process_->Started() && WaitForListener(port_, 5000);
    }
    bool up() const { return up_; }
    int port() const { return port_; }
    void Stop() { process_->Stop(); }

    // "Device.PROPERTY.ELEMENT" -> value, as indi_getprop prints it; empty when missing.
    // Several names or patterns at once ("D.P.*", "D.P._STATE").
    std::map<std::string, std::string> Get(const std::vector<std::string>& patterns, int waitSeconds = 2) const {
        std::vector<std::string> args = {
            "-h", "127.0.0.1", "-p", std::to_string(port_), "-t", std::to_string(waitSeconds)};
        args.insert(args.end(), patterns.begin(), patterns.end());
        ProgramRun run = RunProgram("/usr/bin/indi_getprop", args, {}, waitSeconds + 10);
        std::map<std::string, std::string> values;
        std::istringstream lines(run.standardOutput);
        for (std::string line; std::getline(lines, line);) {
            auto eq = line.find('=');
            if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return values;
    }
    std::string Value(const std::string& name, int waitSeconds = 2) const {
        auto values = Get({name}, waitSeconds);
        auto it = values.find(name);
        return it == values.end() ? std::string() : it->second;
    }
    // "Device.PROPERTY.E1;E2=v1;v2"; true when indi_setprop sent it.
    bool Set(const std::string& assignment) const {
        ProgramRun run = RunProgram("/usr/bin/indi_setprop",
                                    {"-h", "127.0.0.1", "-p", std::to_string(port_), "-t", "3", assignment}, {}, 15);
        return run.exitCode == 0;
    }

private:
    std::string folder_;
    int port_ = 0;
    bool up_ = false;
    std::unique_ptr<BackgroundProcess> process_;
};

}  // namespace nocta::testing
