// What the entry window shows, as plain data. The Qt window renders it; the display functions and
// handlers fill it.
#pragma once

#include <string>
#include <vector>

#include "state/controls.h"

namespace nocta {

// Option buttons are exclusive: `checked` marks the selected one. The text
// boxes hold their typed text (single-byte) in `caption`.
struct EntryWindowModel {
    WindowModel window;
    CheckModel firstOption, secondOption, thirdOption;
    CheckModel chartOption;  // "Load from Sky Chart": the object picked in KStars or Stellarium
    ControlModel firstFieldLabel, secondFieldLabel;
    ControlModel firstField, secondField;
    ControlModel progressLabel;  // progress of a telescope read-back
    ControlModel okButton;
    // Not in the old window, which had only its close box as a way out.
    ControlModel cancelButton{"Cancel", "Close without entering anything"};
};

}  // namespace nocta
