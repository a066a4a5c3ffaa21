#include "devices/scope_goto.h"

#include "devices/conversation.h"
#include "state/app.h"

namespace nocta {

namespace {

bool WriteFailed(App& app) {
    if (!app.state.script.active)
        ShowMessage(app, "UNABLE TO WRITE TO COM " + std::to_string(app.state.telescope.comPort));
    app.comm.CommClose(kScopeSlot);
    return false;
}

bool Written(App& app, const std::string& bytes) {
    return app.comm.CommWrite(kScopeSlot, bytes) == static_cast<int32_t>(bytes.size());
}

}  // namespace

bool GoToObject(App& app, const SerialSlew& slew) {
    ProgramState& s = app.state;
    app.comm.CommClose(kScopeSlot);
    if (!OpenScopePort(app, slew.lineSettings, s.script.active)) return false;
    app.comm.CommFlush(kScopeSlot);

    for (const ScopeWrite& write : slew.writes) {
        if (write.pauseMs > 0) Pause(app, write.pauseMs);
        if (!write.byteByByte) {
            if (!Written(app, write.bytes)) return WriteFailed(app);
            continue;
        }
        for (char c : write.bytes) {
            Pause(app, write.pauseMs);
            if (!Written(app, std::string(1, c))) return WriteFailed(app);
        }
    }

    if (slew.afterSlew) ShowMessage(app, slew.afterSlew);
    if (app.comm.CommClose(kScopeSlot) != 0 && !s.script.active)
        ShowMessage(app, "UNABLE TO CLOSE COM " + std::to_string(s.telescope.comPort));
    return true;
}

}  // namespace nocta
