#include "devices/scope_goto.h"

#include "devices/conversation.h"
#include "kernel/telescope_protocol.h"
#include "state/app.h"
#include "state/line_settings.h"

namespace nocta {

namespace {

bool WriteFailed(App& app) {
    if (!app.state.script.active)
        ShowMessage(app, "UNABLE TO WRITE TO COM " + std::to_string(app.state.telescope.comPort));
    app.comm.CommClose(kScopeSlot);
    return false;
}

}  // namespace

bool GoToObject(App& app) {
    ProgramState& s = app.state;
    app.comm.CommClose(kScopeSlot);
    const char* settings = s.telescope.protocol == ScopeProtocol::Celestron ? kSettings9600Stop2 : kSettings9600Stop1;
    if (!OpenScopePort(app, settings, s.script.active)) return false;
    app.comm.CommFlush(kScopeSlot);

    ScopePosition position = ScopePositionOf(s.object.position);
    if (ScopeProtocolNumber(s.telescope.protocol) >= 1 && ScopeProtocolNumber(s.telescope.protocol) <= 3) {
        if (s.telescope.protocol == ScopeProtocol::CelestronClassic && app.comm.CommWrite(kScopeSlot, "?") != 1)
            return WriteFailed(app);
        Pause(app, 5);
        std::string command = CelestronGoToCommand(ScopeProtocolNumber(s.telescope.protocol), position);
        if (s.telescope.protocol == ScopeProtocol::Celestron) {
            for (char c : command) {
                Pause(app, 5);
                if (app.comm.CommWrite(kScopeSlot, std::string(1, c)) != 1) return WriteFailed(app);
            }
        } else if (app.comm.CommWrite(kScopeSlot, command) != static_cast<int32_t>(command.size())) {
            return WriteFailed(app);
        }
    } else if (s.telescope.protocol == ScopeProtocol::Meade) {
        for (const std::string& command :
             {MeadeRACommand(position), MeadeDecCommand(position), std::string(kMeadeSlew)}) {
            if (app.comm.CommWrite(kScopeSlot, command) != static_cast<int32_t>(command.size()))
                return WriteFailed(app);
        }
    }

    if (s.telescope.protocol == ScopeProtocol::CelestronClassicSmall)
        ShowMessage(app, "You must press a key on the scope before next 'GOTO' to prevent telescope lockup ");
    if (app.comm.CommClose(kScopeSlot) != 0 && !s.script.active)
        ShowMessage(app, "UNABLE TO CLOSE COM " + std::to_string(s.telescope.comPort));
    return true;
}

}  // namespace nocta
