// The program folder, the files it reads and writes, and the sky-chart program found at start-up.
#pragma once

#include <cstdint>
#include <string>

namespace nocta {

struct ProgramFiles {
    std::string appDir;
    std::string catalogDir;
    std::string homeFileName = "NOCTA.HOM";
    std::string catalogFileName = "FULL.NCT";
    std::string matchesFileName = "MATCHES.TXT";
    std::string logFileName = "NOCTALOG.TXT";
    std::string lastLogName;
    double homeFileVersion = 0;
    double firstUseDate = 0;
    bool configChanged = false;
    bool skyChartInstalled = false;
    std::string skyChartDir;
    std::string skyChartProgram;  // full path of the sky-chart program found at start-up
};

}  // namespace nocta
