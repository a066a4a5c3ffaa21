// Asking a serial telescope whether its slew is still under way: one question
// and one short wait, so that a refresh of the main window is never held long.
#pragma once

#include "devices/conversation.h"
#include "kernel/scope_protocol.h"

namespace nocta {

enum class SlewReport { Slewing, NotSlewing, Unknown };

// True for the families that can say so (Meade, Celestron NexStar).
bool ReportsSerialSlewing(ScopeProtocol protocol);

// On an open slot: flushes, asks, reads until the reply is complete or about
// 300 ms of silence. Unknown for a family that cannot tell, a failed write or no reply.
SlewReport AskSerialSlewing(const ScopeLink& link, ScopeProtocol protocol);

}  // namespace nocta
