// Slewing the telescope to the current object over a serial family's commands.
#pragma once

#include <vector>

#include "devices/conversation.h"
#include "kernel/telescope_protocol.h"

namespace nocta {

// What one serial family sends for a slew.
struct SerialSlew {
    const char* lineSettings;
    std::vector<ScopeWrite> writes;
    const char* afterSlew = nullptr;  // shown once every write went out
};

// Writes the slew on slot 3 of the port (its failures told unless port.quiet); true when every
// write reported its whole length.
bool GoToObject(const ScopePort& port, const SerialSlew& slew);

}  // namespace nocta
