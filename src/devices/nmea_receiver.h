// A hand-held GPS receiver on an open port (NMEA 0183 at 4800 baud): reads
// sentences until one RMC sentence is accepted by the caller.
#pragma once

#include <functional>
#include <string>

#include "devices/conversation.h"

namespace nocta {

enum class NmeaOutcome {
    Fixed,       // `accept` took an RMC sentence; the port is closed
    ReadFailed,  // the port failed or was closed under the conversation; the slot is closed
};

// Lets window events run after every read. Reports "Waiting for Valid
// Satellite Data Fix" on each RMC sentence and "GPS Data Valid" on the one taken.
NmeaOutcome ReadNmeaFix(const ScopeLink& link, const std::function<bool(const std::string& sentence)>& accept);

}  // namespace nocta
