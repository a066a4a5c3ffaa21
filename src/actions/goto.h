// The main window's GoTo button.
#pragma once

#include "devices/scope_goto.h"

namespace nocta {

struct App;

void OnGoTo(App& app);

}  // namespace nocta
