// Night vision turned on or off while secondary windows are open: they take
// the new colours at once instead of at their next opening, so no bright
// window stays on a dark screen.
#pragma once

#include "state/colour.h"
#include "state/program_state.h"

namespace nocta {

struct App;

// The help window's address label: blue as a link (a darker blue where that blue is not at
// least 4.5:1 against the window, as on the red scheme's bright red), bright red in night vision.
Colour HelpLinkColour(const ProgramState& s);

// Every control of every secondary window drawn in `oldFore` / on `oldBack`
// takes the state's ForeColour / DialogBackColour instead.
void RecolourWindows(App& app, Colour oldFore, Colour oldBack);

}  // namespace nocta
