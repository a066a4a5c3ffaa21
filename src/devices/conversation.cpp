#include "devices/conversation.h"

#include <cerrno>

#include "devices/port_names.h"
#include "kernel/text_numbers.h"
#include "state/app.h"

namespace nocta {

std::string OpenFailureMessage(App& app) {
    std::string text = "UNABLE TO OPEN COM " + std::to_string(app.state.telescope.comPort);
    const std::string device = app.comm.DevicePathFor(ComDeviceName(app.state.telescope.comPort));
    // A network port: which address, and why it could not be reached.
    if (device.find("://") != std::string::npos) return text + "\n" + device + ": " + app.comm.commLastError.message;
    return text + "\n" + PortRefusalCause(device, app.comm.commLastError.code, app.comm.commLastError.message);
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

std::string NoAnswerMessage(App& app) {
    return "No answer from the telescope on COM " + std::to_string(app.state.telescope.comPort) + " within " +
           PlainNumber(app.comm.timeouts.answerWaitMs / 1000.0) + " seconds. Verify Connection.";
}

bool OpenScopePort(App& app, const std::string& settings, bool quiet) {
    if (app.comm.CommOpen(kScopeSlot, ComDeviceName(app.state.telescope.comPort), settings) == 0) return true;
    if (!quiet) ShowMessage(app, OpenFailureMessage(app));
    app.comm.CommFlush(kScopeSlot);
    app.comm.CommClose(kScopeSlot);
    return false;
}

void CloseScopePort(App& app) {
    app.comm.CommFlush(kScopeSlot);
    app.comm.CommClose(kScopeSlot);
}

void Pause(App& app, int milliseconds) { app.platform.events.Sleep(milliseconds); }

void ShowMessage(App& app, const std::string& text) { app.platform.dialogs.MessageBox(text, MessageButtons::Ok); }

void ScopeLink::Pause(int milliseconds) const { events.Sleep(milliseconds); }

void ScopeLink::Close() const { comm.CommClose(slot); }

void ScopeLink::FlushClose() const {
    comm.CommFlush(slot);
    comm.CommClose(slot);
}

AnswerDeadline::AnswerDeadline(const ScopeLink& link)
    : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(link.comm.timeouts.answerWaitMs)) {}

ScopeLink LinkFor(App& app, Progress progress) { return ScopeLink{app.comm, app.platform.events, std::move(progress)}; }

bool ReadRest(App& app, std::string& reply, int more, int waitMs) {
    return ReadRest(LinkFor(app), reply, more, waitMs);
}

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
