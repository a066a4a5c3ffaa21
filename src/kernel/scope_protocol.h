// The telescope families the program talks to. The number of a serial family
// is stored in the home file and shown in the main window ("Type= 4"), so each
// keeps its value.
#pragma once

#include <cstdint>

namespace nocta {

enum class ScopeProtocol : int16_t {
    None = 0,                   // no GoTo telescope
    Celestron = 1,              // NexStar GPS, 5i/8i, 60/80/114 since 2002, CGE: hex "R" commands
    CelestronClassic = 2,       // original NexStar 5 / 8: "R" + 4 bytes
    CelestronClassicSmall = 3,  // original NexStar 60/80/114, Tasco StarGuide: "R" + 6 bytes
    Meade = 4,                  // LX-200, Autostar and compatibles
    Indi = 5,                   // a mount under an INDI server; its number is never stored or shown
};

constexpr int16_t ScopeProtocolNumber(ScopeProtocol protocol) { return static_cast<int16_t>(protocol); }

}  // namespace nocta
