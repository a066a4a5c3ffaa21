// Slewing the telescope to the current object over a serial family's commands.
#pragma once

#include <string>
#include <vector>

#include "devices/conversation.h"
#include "kernel/telescope_protocol.h"

namespace nocta {

// What one serial family sends for a slew, with the replies each write is answered with.
struct SerialSlew {
    const char* lineSettings;
    std::vector<ScopeWrite> writes;
};

enum class SerialSlewOutcome {
    Sent,         // every write went out whole; a slew answer, where one came, took it
    OpenFailed,   // `message`: the open message
    WriteFailed,  // a write went out short or not at all
    Refused,      // the mount called the target invalid or refused the slew; `message`: why
};

struct SerialSlewResult {
    SerialSlewOutcome outcome = SerialSlewOutcome::Sent;
    std::string message;
    bool closeFailed = false;  // Sent or Refused, and the port did not close
};

// Opens the link's slot on "COM" + comPort, writes the slew and reads the replies
// its writes are answered with, and always closes the slot. A mount that gives no
// slew answer, or one of no known form, within about a second counts as having taken it.
SerialSlewResult GoToObject(const ScopeLink& link, int comPort, const SerialSlew& slew);

}  // namespace nocta
