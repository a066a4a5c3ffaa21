// What the telescope window shows, as plain data. The Qt window renders it; the display functions and
// handlers fill it.
#pragma once

#include <string>
#include <vector>

#include "state/controls.h"

namespace nocta {

struct TelescopeWindowModel {
    WindowModel window;
    ListModel telescopeList;                   // telescope rows
    ListModel portList;                        // "Com1" to "Com8"
    std::vector<std::string> portRowTooltips;  // which device each port row opens
    ControlModel okButton, cancelButton, uploadButton, statusLabel, instructionLabel;
    // Shown with the INDI mount's row only; a field's caption is its text.
    ControlModel indiServerLabel, indiServerField, indiDeviceLabel, indiDeviceField;
};

}  // namespace nocta
