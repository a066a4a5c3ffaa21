#include "devices/conversation.h"

#include <cerrno>

#include "devices/port_names.h"
#include "kernel/text_numbers.h"
#include "state/comm_io.h"
#include "state/platform.h"

namespace nocta {

std::string OpenFailureMessage(const CommIO& comm, int comPort) {
    std::string text = "UNABLE TO OPEN COM " + std::to_string(comPort);
    const std::string device = comm.DevicePathFor(ComDeviceName(comPort));
    // A network port: which address, and why it could not be reached.
    if (device.find("://") != std::string::npos) return text + "\n" + device + ": " + comm.commLastError.message;
    return text + "\n" + PortRefusalCause(device, comm.commLastError.code, comm.commLastError.message);
}

std::string PortRefusalCause(const std::string& device, int code, const std::string& systemText) {
    switch (code) {
        case EACCES:
        case EPERM:
            return "No permission to use " + device +
                   ": add your user to the \"dialout\" group (sudo usermod -aG dialout $USER), then log out and in "
                   "again.";
        case EBUSY: return device + " is in use by another program.";
        case ENOENT:
        case ENODEV:
        case ENXIO: return device + ": no such device \u2014 is the adapter plugged in?";
        case ENOTTY: return device + ": not a serial port.";
        case EIO:
            return device +
                   ": the device does not answer (input/output error) \u2014 unplug the adapter and plug it in again.";
        case -1: return device + ": already open in this program.";
        default: return device + ": " + (systemText.empty() ? "error " + std::to_string(code) : systemText) + ".";
    }
}

std::string NoAnswerMessage(int comPort, int answerWaitMs) {
    return "No answer from the telescope on COM " + std::to_string(comPort) + " within " +
           PlainNumber(answerWaitMs / 1000.0) + " seconds. Verify Connection.";
}

std::optional<std::string> OpenScopeSlot(CommIO& comm, int comPort, const std::string& settings) {
    if (comm.CommOpen(kScopeSlot, ComDeviceName(comPort), settings) == 0) return std::nullopt;
    std::string message = OpenFailureMessage(comm, comPort);
    CloseScopePort(comm);
    return message;
}

void CloseScopePort(CommIO& comm) {
    comm.CommFlush(kScopeSlot);
    comm.CommClose(kScopeSlot);
}

void ScopeLink::Pause(int milliseconds) const { events.Sleep(milliseconds); }

void ScopeLink::Close() const { comm.CommClose(slot); }

void ScopeLink::FlushClose() const {
    comm.CommFlush(slot);
    comm.CommClose(slot);
}

AnswerDeadline::AnswerDeadline(const ScopeLink& link)
    : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(link.comm.timeouts.answerWaitMs)) {}

bool ReadRest(const ScopeLink& link, std::string& reply, int more, int waitMs) {
    int quiet = 0;
    while (more > 0 && quiet < waitMs) {
        std::string piece;
        int32_t count = more;
        int32_t got = link.comm.CommRead(link.slot, piece, count);
        if (got < 0) return false;
        if (got == 0) {
            link.Pause(5);
            quiet += 5;
            continue;
        }
        reply += piece;
        more -= got;
        quiet = 0;
    }
    return true;
}

std::string PlainNumber(double value) { return Trim(TextOfNumber(value)); }

}  // namespace nocta
