// Conversations with the planetarium programs: KStars over D-Bus, Stellarium over
// its Remote Control plugin. Each hands over a chart, reads the chart back, or
// takes the object the user picked there. Every wait is bounded; a failure comes
// back as the text to show.
#pragma once

#include <optional>
#include <string>

#include "kernel/sky_chart_requests.h"

namespace nocta {

class ChartLinks;

struct ChartResult {
    bool ok = false;
    std::string message;  // what went wrong, for the user
};

// What a chart shows, as the program reports it.
struct ChartView {
    double raHours = 0, decDegrees = 0;                // centre: KStars of date, Stellarium J2000
    double latitudeDegrees = 0, longitudeDegrees = 0;  // east positive
    double julianDayUt = 0;                            // KStars to 0.001 day
    double fieldDegrees = 0;
    std::string placeName;
};

// An object taken from a chart.
struct ChartObject {
    std::string name, secondName;
    double raJ2000Hours = 0, decJ2000Degrees = 0;
    std::string magnitudeText;   // "" when the program gives none
    double ofDateJulianDay = 0;  // nonzero: the place is of date at this Julian day, not J2000
};

inline constexpr int kKStarsCallMs = 5000;
inline constexpr int kStellariumCallMs = 5000;

// Whether KStars has built its chart: before, its D-Bus methods must not be called (KStars
// 3.6 registers its name first and would crash). It has its actions then.
bool KStarsReady(ChartLinks& links);
ChartResult PointKStars(ChartLinks& links, const ChartPointing& p, int limitMs = kKStarsCallMs);
// The chart's centre from KStars's saved options (it writes them on request to `configFile`,
// its kstarsrc), the place and field over D-Bus, the time from an object's epoch.
std::optional<ChartView> ReadKStars(ChartLinks& links, const std::string& configFile, std::string& error);
// The object KStars centres on (its focus object; KStars tells no other selection).
ChartResult KStarsCentredObject(ChartLinks& links, const std::string& configFile, ChartObject& object);
// An object's data by name from KStars.
std::optional<ChartObject> KStarsObject(ChartLinks& links, const std::string& name, std::string& error);

// Whether the plugin answers on `port`; `refused` tells whether anything listens there.
bool StellariumAnswers(ChartLinks& links, int port, bool& refused);
ChartResult PointStellarium(ChartLinks& links, int port, const ChartPointing& p, int limitMs = kStellariumCallMs);
std::optional<ChartView> ReadStellarium(ChartLinks& links, int port, std::string& error);
ChartResult StellariumSelectedObject(ChartLinks& links, int port, ChartObject& object);

// The texts shown when a program cannot be reached.
std::string StellariumPluginMessage(int port);
std::string KStarsSilentMessage(int waitedSeconds);

// Whether a process of this user or another runs the program named `name` (its
// /proc/PID/comm), looked up under `procFolder`.
bool ProcessRunning(const std::string& procFolder, const std::string& name);

}  // namespace nocta
