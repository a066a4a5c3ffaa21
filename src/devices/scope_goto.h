// Slewing the telescope to the current object over a serial family's commands.
#pragma once

#include <string>
#include <vector>

#include "devices/conversation.h"
#include "kernel/telescope_protocol.h"

namespace nocta {

// What one serial family sends for a slew.
struct SerialSlew {
    const char* lineSettings;
    std::vector<ScopeWrite> writes;
};

enum class SerialSlewOutcome {
    Sent,         // every write went out whole
    OpenFailed,   // `message`: the open message
    WriteFailed,  // a write went out short or not at all
};

struct SerialSlewResult {
    SerialSlewOutcome outcome = SerialSlewOutcome::Sent;
    std::string message;
    bool closeFailed = false;  // Sent, and the port did not close
};

// Opens the link's slot on "COM" + comPort, writes the slew and always closes the slot.
SerialSlewResult GoToObject(const ScopeLink& link, int comPort, const SerialSlew& slew);

}  // namespace nocta
