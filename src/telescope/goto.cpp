#include "telescope/goto.h"

#include "app/app.h"
#include "serial/line_settings.h"
#include "telescope/conversation.h"
#include "telescope/protocol.h"
#include "telescope/sun_safety.h"

namespace nocta {

namespace {

ScopePosition CurrentPosition(const ProgramState& s) {
    return {s.RAHours, s.RAMinutes, s.DecDegrees, s.DecMinutes, s.DecSign};
}

bool WriteFailed(App& app) {
    if (!app.state.ScriptMode) ShowMessage(app, "UNABLE TO WRITE TO COM " + std::to_string(app.state.ComPort));
    app.comm.CommClose(kScopeSlot);
    return false;
}

}  // namespace

bool GoToObject(App& app) {
    ProgramState& s = app.state;
    app.comm.CommClose(kScopeSlot);
    const char* settings = s.TelescopeType == 1 ? kSettings9600Stop2 : kSettings9600Stop1;
    if (!OpenScopePort(app, settings, s.ScriptMode)) return false;
    app.comm.CommFlush(kScopeSlot);

    ScopePosition position = CurrentPosition(s);
    if (s.TelescopeType >= 1 && s.TelescopeType <= 3) {
        if (s.TelescopeType == 2 && app.comm.CommWrite(kScopeSlot, "?") != 1) return WriteFailed(app);
        Pause(app, 5);
        std::string command = CelestronGoToCommand(s.TelescopeType, position);
        if (s.TelescopeType == 1) {
            for (char c : command) {
                Pause(app, 5);
                if (app.comm.CommWrite(kScopeSlot, std::string(1, c)) != 1) return WriteFailed(app);
            }
        } else if (app.comm.CommWrite(kScopeSlot, command) != static_cast<int32_t>(command.size())) {
            return WriteFailed(app);
        }
    } else if (s.TelescopeType == 4) {
        for (const std::string& command : {MeadeRACommand(position), MeadeDecCommand(position), std::string(kMeadeSlew)}) {
            if (app.comm.CommWrite(kScopeSlot, command) != static_cast<int32_t>(command.size())) return WriteFailed(app);
        }
    }

    if (s.TelescopeType == 3)
        ShowMessage(app, "You must press a key on the scope before next 'GOTO' to prevent telescope lockup ");
    if (app.comm.CommClose(kScopeSlot) != 0 && !s.ScriptMode)
        ShowMessage(app, "UNABLE TO CLOSE COM " + std::to_string(s.ComPort));
    return true;
}

void Command1_Click(App& app) {
    if (app.state.ComPort == 0) {
        ShowMessage(app, "No Com Port selected - Click 'Scope' Button and make selection!");
        return;
    }
    if (!SunSafetyAllowsGoTo(app)) return;
    GoToObject(app);
}

}  // namespace nocta
