// What a window shows of one control; the Qt windows render these and nothing more.
#pragma once

#include <string>
#include <vector>

#include "state/colour.h"

namespace nocta {

struct ControlModel {
    std::string caption;
    std::string tooltip;
    Colour foreColour = 65535;
    Colour backColour = 192;
    bool visible = true;
    bool enabled = true;
    bool pressed = false;  // a button held down while its action runs

    bool operator==(const ControlModel&) const = default;
};

struct ListModel {
    std::vector<std::string> items;
    int selected = -1;
    std::string tooltip;
    bool visible = true;
    bool enabled = true;
};

struct CheckModel {
    ControlModel control;
    bool checked = false;
};

// A secondary window: caption, colours, shown or not.
struct WindowModel {
    std::string caption;
    Colour foreColour = 65535;
    Colour backColour = 255;
    bool visible = false;
};

}  // namespace nocta
