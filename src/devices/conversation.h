// Pieces every telescope and GPS conversation shares: slot 3 on "COM" +
// telescope.comPort, the open-failure message, the protocol's pauses.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "kernel/telescope_protocol.h"
#include "state/equatorial.h"

namespace nocta {

class CommIO;
class EventPump;

inline constexpr int kScopeSlot = 3;

// Where a conversation says what it waits for; the caller shows it.
using Progress = std::function<void(const std::string&)>;

// What a conversation needs of the program: the port slots, the pauses between
// bytes, the slot it talks on, and a sink for its progress texts.
struct ScopeLink {
    CommIO& comm;
    EventPump& events;
    Progress progress;
    int16_t slot = kScopeSlot;

    void Pause(int milliseconds) const;
    void Report(const std::string& text) const {
        if (progress) progress(text);
    }
    void Close() const;       // close the slot
    void FlushClose() const;  // flush then close
};

// How long one question may go without a usable answer: comm.timeouts.answerWaitMs from
// its first asking, retries included, so a silent peer and one that sends garbage both end.
class AnswerDeadline {
public:
    explicit AnswerDeadline(const ScopeLink& link);
    bool Passed() const { return std::chrono::steady_clock::now() >= end_; }

private:
    std::chrono::steady_clock::time_point end_;
};

// Reads more of a reply that is still arriving: up to `more` bytes within
// about `waitMs` of silence. Returns false when the port failed.
bool ReadRest(const ScopeLink& link, std::string& reply, int more, int waitMs = 100);

// "UNABLE TO OPEN COM " + port, and on a second line the device and why it
// was refused (PortRefusalCause of the last serial error).
std::string OpenFailureMessage(const CommIO& comm, int comPort);

// The device path and the cause of an open refusal in words, with what to do
// where there is something to do: for errno `code` (-1: the slot is open
// already), `systemText` the system's own text for causes without words of ours.
std::string PortRefusalCause(const std::string& device, int code, const std::string& systemText);

// "No answer from the telescope on COM n within s seconds. Verify Connection."
// for a question left without a usable answer for answerWaitMs.
std::string NoAnswerMessage(int comPort, int answerWaitMs);

// Opens slot 3 on "COM" + comPort with the settings. On failure flushes and
// closes the slot and returns the open message (OpenFailureMessage).
std::optional<std::string> OpenScopeSlot(CommIO& comm, int comPort, const std::string& settings);

// Ends a conversation: flush and close slot 3.
void CloseScopePort(CommIO& comm);

// The current object's position as the wire formats take it, and back.
inline ScopePosition ScopePositionOf(const Equatorial& p) {
    return {p.raHours, p.raMinutes, p.decDegrees, p.decMinutes, p.decSign};
}
inline Equatorial EquatorialOf(const ScopePosition& p) {
    return {p.raHours, p.raMinutes, p.decDegrees, p.decMinutes, static_cast<int16_t>(p.decSign)};
}

// A number as the messages show it: "8", "-5.5".
std::string PlainNumber(double value);

}  // namespace nocta
