// Asking a serial telescope whether its slew is still under way: one question
// and one short wait, so that a refresh of the main window is never held long.
#pragma once

#include <string>

#include "devices/conversation.h"

namespace nocta {

enum class SlewReport { Slewing, NotSlewing, Unknown };

// A family's question and how its reply reads: 1 slewing, 0 not, -1 unreadable.
struct SlewQuestion {
    const char* query;
    int (*slewingOf)(const std::string& reply);
};

// On an open slot: flushes, asks, reads up to the reply's "#" or about 300 ms
// of silence. Unknown for a failed write, no reply or one it cannot read.
SlewReport AskSerialSlewing(const ScopeLink& link, const SlewQuestion& question);

}  // namespace nocta
