#include "devices/scope_goto.h"

#include "state/comm_io.h"
#include "state/platform.h"

namespace nocta {

namespace {

bool WriteFailed(const ScopePort& port) {
    if (!port.quiet)
        port.dialogs.MessageBox("UNABLE TO WRITE TO COM " + std::to_string(port.comPort), MessageButtons::Ok);
    port.comm.CommClose(kScopeSlot);
    return false;
}

bool Written(const ScopePort& port, const std::string& bytes) {
    return port.comm.CommWrite(kScopeSlot, bytes) == static_cast<int32_t>(bytes.size());
}

}  // namespace

bool GoToObject(const ScopePort& port, const SerialSlew& slew) {
    port.comm.CommClose(kScopeSlot);
    if (!OpenScopePort(port, slew.lineSettings)) return false;
    port.comm.CommFlush(kScopeSlot);

    for (const ScopeWrite& write : slew.writes) {
        if (write.pauseMs > 0) port.events.Sleep(write.pauseMs);
        if (!write.byteByByte) {
            if (!Written(port, write.bytes)) return WriteFailed(port);
            continue;
        }
        for (char c : write.bytes) {
            port.events.Sleep(write.pauseMs);
            if (!Written(port, std::string(1, c))) return WriteFailed(port);
        }
    }

    if (slew.afterSlew) port.dialogs.MessageBox(slew.afterSlew, MessageButtons::Ok);
    if (port.comm.CommClose(kScopeSlot) != 0 && !port.quiet)
        port.dialogs.MessageBox("UNABLE TO CLOSE COM " + std::to_string(port.comPort), MessageButtons::Ok);
    return true;
}

}  // namespace nocta
