// The main window's Solar System list.
#pragma once

#include "kernel/body.h"

namespace nocta {

struct App;

// A row chosen: that body becomes the current object.
void OnBodyChosen(App& app, Body body);

}  // namespace nocta
