#include "devices/scope_readback.h"

#include <cstdint>

#include "state/comm_io.h"

namespace nocta {

namespace {

const std::string kNoResponse = "No scope response yet. Verify Connection.";

PositionReadback WriteFailed(const ScopeLink& link) {
    link.Close();
    return {ReadbackOutcome::WriteFailed, {}, ""};
}

PositionReadback Refused(const ScopeLink& link, const std::string& text) {
    link.Close();
    return {ReadbackOutcome::Refused, {}, text};
}

PositionReadback Read(const ScopeLink& link, const ScopePosition& position) {
    link.FlushClose();
    return {ReadbackOutcome::Read, position, ""};
}

PositionReadback NoAnswer(const ScopeLink& link) {
    link.Close();
    return {ReadbackOutcome::NoAnswer, {}, ""};
}

enum class Asked { Answered, WriteFailed, Silent };

// Writes the command and reads with `count` until some reply arrives, until the deadline.
Asked Ask(const ScopeLink& link, const std::string& command, int count, std::string& reply,
          const AnswerDeadline& deadline) {
    for (;;) {
        if (deadline.Passed()) return Asked::Silent;
        link.Pause(5);
        if (link.comm.CommWrite(link.slot, command) != static_cast<int32_t>(command.size())) return Asked::WriteFailed;
        link.Pause(50);
        int32_t n = count;
        if (link.comm.CommRead(link.slot, reply, n) > 0) return Asked::Answered;
    }
}

// The outcome of a question that got no usable answer.
PositionReadback Unanswered(const ScopeLink& link, Asked asked) {
    return asked == Asked::Silent ? NoAnswer(link) : WriteFailed(link);
}

}  // namespace

PositionReadback ReadCelestronPosition(const ScopeLink& link, bool nexstarRs232Note) {
    link.comm.CommFlush(link.slot);
    std::string status = kNoResponse;
    if (nexstarRs232Note) status += "\n\rNexstar 60/80/114 must be in 'RS-232 Mode'";
    link.Report(status);

    std::string reply;
    if (Asked asked = Ask(link, "J", 2, reply, AnswerDeadline(link)); asked != Asked::Answered)
        return Unanswered(link, asked);
    if (reply.size() < 2 || reply[1] != '#') return Refused(link, "Invalid Scope Response");
    if (static_cast<unsigned char>(reply[0]) != 1) return Refused(link, "Scope is Not Aligned");

    for (const AnswerDeadline deadline(link);;) {
        if (Asked asked = Ask(link, "E", 10, reply, deadline); asked != Asked::Answered) return Unanswered(link, asked);
        if (reply.size() == 10) break;
    }
    ScopePosition position;
    if (reply[9] != '#' || !DecodeCelestronPosition(reply, position)) return Refused(link, "Invalid Scope Response");
    return Read(link, position);
}

PositionReadback ReadMeadePosition(const ScopeLink& link) {
    link.comm.CommFlush(link.slot);
    link.Report(kNoResponse + "\n\r");

    // Low-precision replies first; a telescope in high-precision mode sends
    // HH:MM:SS# and sDD*MM:SS#, which are taken as well.
    ScopePosition position;
    std::string reply;
    for (const AnswerDeadline deadline(link);;) {
        if (Asked asked = Ask(link, "#:GR#", 8, reply, deadline); asked != Asked::Answered)
            return Unanswered(link, asked);
        link.Report("Waiting for Scope Right Ascension.");
        if (reply.size() == 8 && reply[7] != '#' && reply[5] == ':') ReadRest(link, reply, 1);
        if (reply.size() != 8 && reply.size() != 9) continue;
        if (reply.back() != '#' || !DecodeMeadeRA(reply, position.raHours, position.raMinutes))
            return Refused(link, "Invalid Scope Response");
        break;
    }
    for (const AnswerDeadline deadline(link);;) {
        if (Asked asked = Ask(link, "#:GD#", 7, reply, deadline); asked != Asked::Answered)
            return Unanswered(link, asked);
        link.Report("Waiting for Scope Declination.");
        if (reply.size() == 7 && reply[6] == ':') ReadRest(link, reply, 3);
        if (reply.size() != 7 && reply.size() != 10) continue;
        if (reply.back() != '#' || !DecodeMeadeDec(reply, position.decDegrees, position.decMinutes, position.decSign))
            return Refused(link, "Invalid Scope Response");
        break;
    }
    return Read(link, position);
}

}  // namespace nocta
