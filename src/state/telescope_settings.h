// The telescope: its family (stored in the home file), model code, port and capabilities,
// or the INDI server and device of a mount under INDI.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/indi_xml.h"
#include "kernel/scope_protocol.h"

namespace nocta {

struct TelescopeSettings {
    ScopeProtocol protocol = ScopeProtocol::None;
    double model = 0;  // the model code as the home file stores it (its hundreds: the family); no unit
    int16_t comPort = 1;
    bool hasGps = false;
    bool gpsLocationOnly = false;
    bool handlesDaylightSaving = false;
    // With protocol Indi: the server's "host:port" and the device (empty: its first telescope).
    std::string indiServer = kIndiDefaultServer;
    std::string indiDevice;
};

}  // namespace nocta
