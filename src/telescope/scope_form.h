// Telescope types and the telescope window (ScopeForm).
#pragma once

#include <string>
#include <vector>

#include "app/controls.h"

namespace nocta {

struct ScopeFormModel {
    WindowModel window;
    ListModel List1;  // telescope rows
    ListModel List2;  // "Com1" to "Com8"
    std::vector<std::string> List2RowTooltips;  // which device each port row opens
    ControlModel OK, Cancel, Upload, ScopeStatus, Label1;
};

}  // namespace nocta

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
void Scope_Click(App& app);
// Model code -> capability flags (may ask the user); returns the code to keep.
double DecodeScopeModel(App& app, double modelCode);
// "Does this Scope have a GPS?" -> ScopeHasGPS.
bool AskScopeHasGPS(App& app);

// The window's events.
void ScopeForm_Load(App& app);
void ScopeForm_List1_Click(App& app, int row);
void ScopeForm_List2_Click(App& app, int row);
void ScopeForm_OK_Click(App& app);
void ScopeForm_Cancel_Click(App& app);
void ScopeForm_Upload_Click(App& app);
// Closing by any means: Upload enabled again, slot 3 closed.
void ScopeForm_QueryUnload(App& app);
}  // namespace nocta
