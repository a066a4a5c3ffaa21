// What the search progress window shows, as plain data. The Qt window renders it; the display functions and
// handlers fill it.
#pragma once

#include <string>
#include <vector>

#include "state/controls.h"

namespace nocta {

// The search progress window ("Searching") with its Cancel button.
struct SearchProgressWindowModel {
    WindowModel window{"Searching"};
    ControlModel progressLabel;
    ControlModel cancelButton{"Cancel", "This button will cancel the ongoing search"};
};

}  // namespace nocta
