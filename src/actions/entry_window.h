// The object-entry window (EntryWindow): latitude, longitude and object position
// entry, the input-box chain of an entered object and the Add button.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/controls.h"

namespace nocta {}  // namespace nocta

namespace nocta {
struct App;
void OnLatitude(App& app);
void OnLongitude(App& app);
void OnObject(App& app);
void OnAddObject(App& app);

// The window's events.
void OnEntryOptionChosen(App& app, int option);                       // 1 to 4 (4: from the sky chart)
void OnEntryTextChanged(App& app, int box, const std::string& text);  // box 1 or 2
void OnEntryWindowOk(App& app);
// The window closes (by OK or by the user).
void OnEntryWindowClose(App& app);

// How an entered object's position is given; the numbers are the old option codes.
enum class EntryMode : int16_t {
    RaDec = 6,          // right ascension and declination typed in
    AltAz = 4,          // altitude and azimuth typed in
    FromTelescope = 1,  // the telescope's position already loaded
};

// The input boxes of an entered object: the coordinates the mode asks for,
// then the other names and the magnitude. False, with the current object
// unchanged, when a coordinate question is cancelled.
bool EnterObjectPosition(App& app, EntryMode mode);
// Makes the entered object, its position already set, the current object: five names
// (cut to 12 characters) and the magnitude text ("99" when empty).
void MakeEnteredObjectCurrent(App& app, const std::array<std::string, 5>& names, const std::string& magnitudeText);
}  // namespace nocta
