// Hand-off of the current object to the sky-chart program.
#pragma once

namespace nocta {

struct App;

// Finds the sky-chart program (SkyChartInstalled, SkyChartDir); false when not found.
bool LookUpSkyChart(App& app);
void SkyChart_Click(App& app);

}  // namespace nocta
