// What the real program finds around it in an end-to-end test: its folder and HOME in a
// temporary folder, no display (the off-screen platform), the clock in UT.
#pragma once

#include <map>
#include <string>

#include "support/fake_platform.h"

namespace nocta::testing {

inline std::map<std::string, std::string> ProgramEnvironment(const TempDir& appDir) {
    return {{"NOCTA_APPDIR", appDir.str()},
            {"QT_QPA_PLATFORM", "offscreen"},
            {"DISPLAY", ""},
            {"HOME", appDir.str()},
            {"XDG_DATA_HOME", ""},
            {"TZ", "UTC"}};
}

}  // namespace nocta::testing
