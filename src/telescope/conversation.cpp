#include "telescope/conversation.h"

#include <cerrno>

#include "app/app.h"
#include "common/text_numbers.h"
#include "serial/port_names.h"

namespace nocta {

std::string OpenFailureMessage(App& app) {
    std::string text = "UNABLE TO OPEN COM " + std::to_string(app.state.ComPort);
    int code = app.comm.CommLastError.Code;
    std::string path = app.comm.DevicePathFor(ComDeviceName(app.state.ComPort));
    if (path.find("://") != std::string::npos) {
        // A network port: which address, and why it could not be reached.
        return text + "\n" + path + ": " + app.comm.CommLastError.Message;
    }
    if (code == EACCES || code == EPERM) {
        text += "\nNo permission to use " + app.comm.DevicePathFor(ComDeviceName(app.state.ComPort)) +
                ": add your user to the \"dialout\" group (sudo usermod -aG dialout $USER), then log out and in again.";
    } else if (code == EBUSY) {
        text += "\n" + app.comm.DevicePathFor(ComDeviceName(app.state.ComPort)) + " is in use by another program.";
    }
    return text;
}

bool OpenScopePort(App& app, const std::string& settings, bool quiet) {
    if (app.comm.CommOpen(kScopeSlot, ComDeviceName(app.state.ComPort), settings) == 0) return true;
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

bool ReadRest(App& app, std::string& reply, int more, int waitMs) {
    int quiet = 0;
    while (more > 0 && quiet < waitMs) {
        std::string piece;
        int32_t count = more;
        int32_t got = app.comm.CommRead(kScopeSlot, piece, count);
        if (got < 0) return false;
        if (got == 0) {
            Pause(app, 5);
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
