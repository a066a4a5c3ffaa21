#include "app/main_window.h"

#include "app/app.h"

namespace nocta {

void BlankLabel(ControlModel& label, Colour backColour) {
    label.foreColour = backColour;
    label.tooltip.clear();
}

}  // namespace nocta
