// Hand-off of the current object to the sky-chart program.
#pragma once

#include <string>
#include <vector>

namespace nocta {

struct App;
struct ProgramState;

// Finds the sky-chart program: NOCTA_SKYCHART (its path) when set, else a
// program named "skychart" on PATH. Sets files.skyChartInstalled, files.skyChartDir and
// files.skyChartProgram; false when not found.
bool LookUpSkyChart(App& app);
// The SkyChart button: starts the program centred on the current object.
void OnSkyChart(App& app);

// Field of view in degrees for the current object.
double SkyChartField(const ProgramState& s);
// The parameter string handed to the program (" -o \"LAT:... OBS:...\" -ar ... -w ...").
std::string SkyChartParameters(const ProgramState& s);
// Splits a parameter string into arguments as a Windows program's start-up
// code does: blanks separate, double quotes group, backslashes escape quotes.
std::vector<std::string> SplitWindowsCommandLine(const std::string& text);

}  // namespace nocta
