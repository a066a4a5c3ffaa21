// Reading where the telescope points: Celestron ("J" aligned?, then "E") and
// Meade ("#:GR#", "#:GD#"). The caller opens the port; the conversation
// flushes it, asks until the telescope answers and always closes it.
#pragma once

#include <string>

#include "devices/conversation.h"
#include "kernel/telescope_protocol.h"

namespace nocta {

// NoAnswer: no usable answer to a question within comm.timeouts.answerWaitMs.
enum class ReadbackOutcome { Read, WriteFailed, Refused, NoAnswer };

struct PositionReadback {
    ReadbackOutcome outcome = ReadbackOutcome::Refused;
    ScopePosition position;  // when Read
    std::string message;     // when Refused: why, in words for the user
};

// `nexstarRs232Note` adds the reminder that NexStar 60/80/114 need RS-232 mode.
PositionReadback ReadCelestronPosition(const ScopeLink& link, bool nexstarRs232Note);
PositionReadback ReadMeadePosition(const ScopeLink& link);

}  // namespace nocta
