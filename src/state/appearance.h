// Colours of the windows, night vision, and the palette saved to put back afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/colour.h"

namespace nocta {

struct Appearance {
    Colour backColour = 192;
    Colour foreColour = 65535;
    Colour dialogBackColour = 255;
    bool nightVision = false;
    Colour savedForeColour = 0;
    Colour savedBackColour = 0;
    Colour savedDialogBackColour = 0;
    std::array<Colour, 26> savedSysColors{};
    std::array<int32_t, 26> sysColorIndexes{};
    std::array<Colour, 25> nightSysColors{};
    std::vector<Colour> savedWindowPalette;  // the application palette found at start, put back after night vision
};

}  // namespace nocta
