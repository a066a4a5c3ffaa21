#include "devices/scope_goto.h"

#include "state/comm_io.h"

namespace nocta {

namespace {

bool Written(const ScopeLink& link, const std::string& bytes) {
    return link.comm.CommWrite(link.slot, bytes) == static_cast<int32_t>(bytes.size());
}

}  // namespace

SerialSlewResult GoToObject(const ScopeLink& link, int comPort, const SerialSlew& slew) {
    link.comm.CommClose(link.slot);
    if (std::optional<std::string> failure = OpenScopeSlot(link.comm, comPort, slew.lineSettings))
        return {SerialSlewOutcome::OpenFailed, *failure};
    link.comm.CommFlush(link.slot);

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
    }
    SerialSlewResult result;
    result.closeFailed = link.comm.CommClose(link.slot) != 0;
    return result;
}

}  // namespace nocta
