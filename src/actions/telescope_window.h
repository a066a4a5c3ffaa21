// Telescope types and the telescope window (TelescopeWindow).
#pragma once

#include <string>
#include <vector>

#include "kernel/scope_protocol.h"
#include "state/controls.h"

namespace nocta {
struct App;

// The telescope rows: the twelve serial ones, then the INDI mount. OK stores
// the row's model code and family.
struct TelescopeRow {
    const char* text;
    double modelCode;
    ScopeProtocol protocol;
};
const std::vector<TelescopeRow>& TelescopeRows();
// The row a model code selects; -1 for a code not in the table.
int TelescopeRowForModel(double modelCode);
// The row of a family's first model (the INDI mount's row for ScopeProtocol::Indi).
int TelescopeRowForProtocol(ScopeProtocol protocol);

// Opens the telescope window (main window's Scope button; also the first run).
void OnScope(App& app);
// Model code -> capability flags (may ask the user); returns the code to keep.
double DecodeScopeModel(App& app, double modelCode);
// "Does this Scope have a GPS?" -> telescope.hasGps.
bool AskScopeHasGPS(App& app);

// The window's events.
void OnTelescopeWindowLoad(App& app);
// A click on a telescope row (with the port reminder) and a move by the keyboard.
void OnTelescopeChosen(App& app, int row);
void OnTelescopeRowMoved(App& app, int row);
// Typing in the INDI mount's server and device fields.
void OnIndiServerEdited(App& app, const std::string& text);
void OnIndiDeviceEdited(App& app, const std::string& text);
void OnPortChosen(App& app, int row);
void OnTelescopeWindowOk(App& app);
void OnTelescopeWindowCancel(App& app);
void OnUploadToScope(App& app);
// Closing by any means: Upload enabled again, slot 3 closed.
void OnTelescopeWindowClose(App& app);
}  // namespace nocta
