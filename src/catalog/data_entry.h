// The object-entry window (DataEntry): latitude, longitude and object position
// entry, the input-box chain of an entered object and the Add button.
#pragma once

#include <string>

#include "app/controls.h"

namespace nocta {

// Option buttons are exclusive: `checked` marks the selected one. The text
// boxes hold their typed text (single-byte) in `caption`.
struct EntryWindowModel {
    WindowModel window;
    CheckModel firstOption, secondOption, thirdOption;
    ControlModel firstFieldLabel, secondFieldLabel;
    ControlModel firstField, secondField;
    ControlModel progressLabel;  // progress of a telescope read-back
    ControlModel okButton;
};

}  // namespace nocta

namespace nocta {
struct App;
void OnLatitude(App& app);
void OnLongitude(App& app);
void OnObject(App& app);
void OnAddObject(App& app);

// The window's events.
void OnEntryOptionChosen(App& app, int option);  // 1 to 3
void OnEntryTextChanged(App& app, int box, const std::string& text);  // box 1 or 2
void OnEntryWindowOk(App& app);
// The window closes (by OK or by the user).
void OnEntryWindowClose(App& app);

// The input boxes of an entered object: mode 6 right ascension and
// declination, 4 altitude and azimuth, 1 the telescope's position already
// loaded; then the other names and the magnitude. False, with the current
// object unchanged, when a coordinate question is cancelled.
bool EnterObjectPosition(App& app, int mode);
}  // namespace nocta
