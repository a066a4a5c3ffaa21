// Hand-off of the current object to the sky-chart program.
#pragma once

#include <string>
#include <vector>

#include "kernel/sky_chart_requests.h"

namespace nocta {

struct App;
struct ProgramFiles;
struct ProgramState;
class Desktop;

// Finds the chart programs NOCTA_SKYCHART allows (auto, the default: all; kstars,
// stellarium, skychart: that one; none: none; a path: that program as "skychart"):
// "skychart", "kstars" and "stellarium" on PATH. Sets files.skyChartInstalled when
// any is found (false is returned when none is), files.skyChartDir and the paths.
bool LookUpSkyChart(Desktop& desktop, ProgramFiles& files);
// The SkyChart button: a running KStars or Stellarium (its Remote Control plugin) is
// centred on the current object for the place, time and field; else the first
// program installed is started with it. Failures with KStars and Stellarium are
// shown; the "skychart" program's start is not checked.
void OnSkyChart(App& app);

// The chart for the current object, place and displayed time.
ChartPointing SkyChartPointing(const ProgramState& s);

// Whether the chart programs found can hand an object back, and if not, why.
bool SkyChartCanHandBack(const ProgramState& s, std::string& why);
// Makes the object centred in KStars or selected in Stellarium the current object
// (names, J2000 place brought to the date as for a typed object, magnitude); false
// with a message when no program answers or it has none.
bool LoadFromSkyChart(App& app);

// Field of view in degrees for the current object.
double SkyChartField(const ProgramState& s);
// The parameter string handed to the program (" -o \"LAT:... OBS:...\" -ar ... -w ...").
std::string SkyChartParameters(const ProgramState& s);
// Splits a parameter string into arguments as a Windows program's start-up
// code does: blanks separate, double quotes group, backslashes escape quotes.
std::vector<std::string> SplitWindowsCommandLine(const std::string& text);

}  // namespace nocta
