// Telescope types and the telescope window (TelescopeWindow).
#pragma once

#include <string>
#include <vector>

#include "state/controls.h"

namespace nocta {}  // namespace nocta

namespace nocta {
struct App;

// The twelve telescope rows and the model code OK stores for each.
struct TelescopeRow {
    const char* text;
    double modelCode;
};
const std::vector<TelescopeRow>& TelescopeRows();
// The row a model code selects; -1 for a code not in the table.
int TelescopeRowForModel(double modelCode);

// Opens the telescope window (main window's Scope button; also the first run).
void OnScope(App& app);
// Model code -> capability flags (may ask the user); returns the code to keep.
double DecodeScopeModel(App& app, double modelCode);
// "Does this Scope have a GPS?" -> telescope.hasGps.
bool AskScopeHasGPS(App& app);

// The window's events.
void OnTelescopeWindowLoad(App& app);
void OnTelescopeChosen(App& app, int row);
void OnPortChosen(App& app, int row);
void OnTelescopeWindowOk(App& app);
void OnTelescopeWindowCancel(App& app);
void OnUploadToScope(App& app);
// Closing by any means: Upload enabled again, slot 3 closed.
void OnTelescopeWindowClose(App& app);
}  // namespace nocta
