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
    double homeFileVersion = 0;  // the home file's format version number (3.6, ...); no unit
    double firstUseDate = 0;     // days, Julian date (UT) of the program's first start
    bool configChanged = false;
    bool skyChartInstalled = false;
    std::string skyChartDir;
    std::string skyChartProgram;  // full path of the sky-chart program found at start-up
    // The planetarium programs the SkyChart button may hand the object to, found at start-up.
    std::string skyChartChoice = "auto";           // NOCTA_SKYCHART: auto, kstars, stellarium, skychart or none
    std::string kstarsProgram, stellariumProgram;  // full paths; "" when not installed
    std::string kstarsConfigFile;                  // where KStars writes its options (kstarsrc)
    int stellariumPort = 8090;                     // its Remote Control plugin
    int chartStartWaitMs = 180000;                 // how long a program just started may take to answer
    bool skyChartBusy = false;                     // a hand-off or a take-back is under way
};

}  // namespace nocta
