// Slewing the telescope to the current object over a serial family's commands.
#pragma once

#include <vector>

#include "kernel/telescope_protocol.h"

namespace nocta {

struct App;

// What one serial family sends for a slew.
struct SerialSlew {
    const char* lineSettings;
    std::vector<ScopeWrite> writes;
    const char* afterSlew = nullptr;  // shown once every write went out
};

// Writes the slew on slot 3; true when every write reported its whole length.
bool GoToObject(App& app, const SerialSlew& slew);

}  // namespace nocta
