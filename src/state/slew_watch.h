// What the main window says about the telescope's last GoTo, for the telescopes
// that tell when their slew is over.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/scope_protocol.h"

namespace nocta {

enum class SlewPhase : int8_t {
    None,      // nothing watched (no GoTo yet, a family that cannot tell, or no answer)
    Slewing,   // the telescope said it is under way, or took the GoTo
    OnTarget,  // the slew ended at the target
    Stopped,   // the slew ended elsewhere (stopped by hand or by the mount)
    Alert,     // the mount reported the slew as failed
};

struct SlewWatch {
    SlewPhase phase = SlewPhase::None;
    ScopeProtocol protocol = ScopeProtocol::None;  // the telescope the GoTo went to
    std::string target;                            // the object's name as the window shows it
    double raHours = 0, decDegrees = 0;            // where it was sent, of date
    std::string alert;                             // the mount's own words for an alert
    bool sawSlewing = false;                       // a serial telescope reported the slew at least once
    int ticks = 0;                                 // refresh ticks watched
    bool asking = false;                           // a question to the telescope is under way
};

}  // namespace nocta
