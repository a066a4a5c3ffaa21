// Red and white schemes, night vision.
//
// Linux has no desktop-wide system colours: the night palette becomes the
// application palette (every window, input box, message box and tooltip of the
// program) and the palette found at start is put back exactly afterwards.
#pragma once

#include "state/colour.h"
#include "state/program_state.h"

namespace nocta {

struct App;
struct Appearance;
class ColourScheme;

constexpr Colour kSystemWindowText = 0x80000008u;  // system colour 8, as night vision's text colour

// appearance.nightSysColors: the night palette by system colour index 0 to 24.
void FillNightPalette(Appearance& appearance);
// Remembers the palette `scheme` has in effect at start (and the indexes 0 to 24).
void SaveDesktopColours(Appearance& appearance, ColourScheme& scheme);
// Puts the palette found at start back.
void RestoreDesktopColours(const Appearance& appearance, ColourScheme& scheme);
void ToggleRedScreen(App& app);
void OnNightVisionToggled(App& app);  // the "Night Vision" check box
void OnTitleClicked(App& app);        // title label: red or white scheme

}  // namespace nocta
