// Night vision on a Qt desktop: the night palette becomes the application
// palette (windows, input and message boxes, tooltips), and the palette found
// at start is put back exactly, brushes and all.
#pragma once

#include <QPalette>

#include <utility>
#include <vector>

#include "state/platform.h"

namespace nocta {

class QtColourScheme : public ColourScheme {
public:
    // Colours of every mapped role in the active, inactive and disabled groups, 0x00BBGGRR.
    WindowPalette Current() override;
    void Apply(const WindowPalette& palette) override;
    // The night table by meaning: window, text, buttons, bevels, selection, tooltips, disabled text.
    WindowPalette FromSystemColours(const std::vector<uint32_t>& systemColours) override;

private:
    struct Snapshot {
        WindowPalette colours;
        QPalette application, toolTip;
    };
    std::vector<Snapshot> seen_;  // palettes handed out by Current(), to be restored as they were
};

}  // namespace nocta
