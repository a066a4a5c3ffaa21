// Telescope types and the telescope window (ScopeForm).
#pragma once

#include "app/controls.h"

namespace nocta {

struct ScopeFormModel {
    WindowModel window;
};

}  // namespace nocta

namespace nocta {
struct App;
// Opens the telescope window.
void Scope_Click(App& app);
// Model code -> capability flags (may ask the user); returns the code to keep.
double DecodeScopeModel(App& app, double modelCode);
}  // namespace nocta
