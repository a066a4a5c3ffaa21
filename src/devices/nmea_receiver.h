// A hand-held GPS receiver on an open port (NMEA 0183 at 4800 baud): reads
// sentences until one RMC sentence is accepted by the caller, and keeps the
// antenna's height from the receiver's GGA sentences.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "devices/conversation.h"

namespace nocta {

enum class NmeaOutcome {
    Fixed,       // `accept` took an RMC sentence; the port is closed
    ReadFailed,  // the port failed or was closed under the conversation; the slot is closed
};

struct NmeaReading {
    NmeaOutcome outcome = NmeaOutcome::ReadFailed;
    // Metres above the WGS84 ellipsoid, from the last GGA sentence (GgaEllipsoidHeight) before
    // the RMC taken, or the first after it; absent when that one gave none or none came.
    std::optional<double> ellipsoidHeightMetres;
};

// Lets window events run after every read. Reports "Waiting for Valid
// Satellite Data Fix" on each RMC sentence and "GPS Data Valid" on the one taken.
// Receivers send a second's GGA before or after its RMC: when no height came
// before the RMC taken, reading goes on until a GGA, the next RMC, about 1.5 s
// of waiting for bytes, 1,200 bytes of other sentences, or the port's end, whichever
// comes first; the outcome is Fixed all the same.
NmeaReading ReadNmeaFix(const ScopeLink& link, const std::function<bool(const std::string& sentence)>& accept);

}  // namespace nocta
