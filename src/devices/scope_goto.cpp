#include "devices/scope_goto.h"

#include "state/comm_io.h"

namespace nocta {

namespace {

// A set answer comes at once; the slew answer after the mount has checked its limits.
constexpr int kSetAnswerWaitMs = 300;
constexpr int kSlewAnswerWaitMs = 1000;
constexpr std::size_t kLongestSlewAnswer = 64;

bool Written(const ScopeLink& link, const std::string& bytes) {
    return link.comm.CommWrite(link.slot, bytes) == static_cast<int32_t>(bytes.size());
}

// The reply to one write; what came when the port failed or the mount fell silent.
std::string ReadReply(const ScopeLink& link, ScopeReply reply) {
    std::string answer;
    if (reply == ScopeReply::None) return answer;
    if (!ReadRest(link, answer, 1, reply == ScopeReply::SetAnswer ? kSetAnswerWaitMs : kSlewAnswerWaitMs) ||
        reply == ScopeReply::SetAnswer || answer.empty() || answer[0] == '0')
        return answer;
    // A refusal's message, byte by byte up to its "#": a longer read would wait out the time-out.
    while (answer.size() < kLongestSlewAnswer && answer.find('#') == std::string::npos) {
        const std::size_t before = answer.size();
        if (!ReadRest(link, answer, 1, kSetAnswerWaitMs) || answer.size() == before) break;
    }
    return answer;
}

}  // namespace

SerialSlewResult GoToObject(const ScopeLink& link, int comPort, const SerialSlew& slew) {
    link.comm.CommClose(link.slot);
    if (std::optional<std::string> failure = OpenScopeSlot(link.comm, comPort, slew.lineSettings))
        return {SerialSlewOutcome::OpenFailed, *failure};
    link.comm.CommFlush(link.slot);

    SerialSlewResult result;
    for (const ScopeWrite& write : slew.writes) {
        bool whole = true;
        if (write.pauseMs > 0) link.Pause(write.pauseMs);
        if (!write.byteByByte) {
            whole = Written(link, write.bytes);
        } else {
            for (char c : write.bytes) {
                link.Pause(write.pauseMs);
                if (!(whole = Written(link, std::string(1, c)))) break;
            }
        }
        if (!whole) {
            link.Close();
            return {SerialSlewOutcome::WriteFailed, ""};
        }
        if (write.reply != ScopeReply::SlewAnswer) {
            const std::string reply = ReadReply(link, write.reply);
            if (write.reply == ScopeReply::SetAnswer && reply == "0" && !write.invalidReason.empty()) {
                result = {SerialSlewOutcome::Refused, write.invalidReason};
                break;
            }
            continue;
        }
        SlewAnswer answer = MeadeSlewAnswerOf(ReadReply(link, write.reply));
        if (answer.kind == SlewAnswerKind::Refused) {
            result = {SerialSlewOutcome::Refused, answer.message};
            break;
        }
    }
    result.closeFailed = link.comm.CommClose(link.slot) != 0;
    return result;
}

}  // namespace nocta
