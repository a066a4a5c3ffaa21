// The telescope: its family (stored in the home file), model code, port and capabilities.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/scope_protocol.h"

namespace nocta {

struct TelescopeSettings {
    ScopeProtocol protocol = ScopeProtocol::None;
    double model = 0;
    int16_t comPort = 1;
    bool hasGps = false;
    bool gpsLocationOnly = false;
    bool handlesDaylightSaving = false;
};

}  // namespace nocta
