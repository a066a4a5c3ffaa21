// Telescope types and the telescope window (TelescopeWindow).
#pragma once

#include <string>

#include "actions/scope_families.h"
#include "state/controls.h"

namespace nocta {
struct App;

// Opens the telescope window (main window's Scope button; also the first run).
void OnScope(App& app);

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
