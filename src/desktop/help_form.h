// The help window (HelpForm).
#pragma once

#include "app/controls.h"

namespace nocta {

struct HelpFormModel {
    WindowModel window;
};

}  // namespace nocta

namespace nocta {
struct App;
void Help_Click(App& app);
}  // namespace nocta
