// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "desktop/sky_chart.h"

#include "app/app.h"

namespace nocta {

bool LookUpSkyChart(App& app) {
    return false;
}

void SkyChart_Click(App& app) {
}

}  // namespace nocta
