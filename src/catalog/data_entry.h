// The object-entry window (DataEntry): latitude, longitude and object position
// entry, the input-box chain of an entered object and the Add button.
#pragma once

#include <string>

#include "app/controls.h"

namespace nocta {

// Option buttons are exclusive: `checked` marks the selected one. The text
// boxes hold their typed text (single-byte) in `caption`.
struct DataEntryModel {
    WindowModel window;
    CheckModel Option1, Option2, Option3;
    ControlModel Label1, Label2;
    ControlModel Text1, Text2;
    ControlModel Label3;  // progress of a telescope read-back
    ControlModel OK;
};

}  // namespace nocta

namespace nocta {
struct App;
void LatitudeButton_Click(App& app);
void LongitudeButton_Click(App& app);
void ObjectButton_Click(App& app);
void AddObject_Click(App& app);

// The window's events.
void DataEntry_Option_Click(App& app, int option);  // 1 to 3
void DataEntry_Text_Change(App& app, int box, const std::string& text);  // box 1 or 2
void DataEntry_OK_Click(App& app);
// The window closes (by OK or by the user).
void DataEntry_Form_QueryUnload(App& app);

// The input boxes of an entered object: mode 6 right ascension and
// declination, 4 altitude and azimuth, 1 the telescope's position already
// loaded; then the other names and the magnitude. False, with the current
// object unchanged, when a coordinate question is cancelled.
bool EnterObjectPosition(App& app, int mode);
}  // namespace nocta
