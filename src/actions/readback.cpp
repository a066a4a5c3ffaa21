#include "actions/readback.h"

#include "state/app.h"
#include "state/line_settings.h"
#include "devices/conversation.h"
#include "kernel/telescope_protocol.h"

namespace nocta {

namespace {

const std::string kNoResponse = "No scope response yet. Verify Connection.";

void Status(App& app, const std::string& text) { app.entryWindow.progressLabel.caption = text; }

bool WriteFailed(App& app) {
    app.comm.CommClose(kScopeSlot);
    if (app.state.entry.object) ShowMessage(app, "UNABLE TO WRITE TO COM " + std::to_string(app.state.telescope.comPort));
    return false;
}

bool Invalid(App& app, const std::string& text) {
    ShowMessage(app, text);
    app.comm.CommClose(kScopeSlot);
    return false;
}

enum class Asked { Reply, Failed };

// Writes the command and reads with `count` until some reply arrives.
Asked Ask(App& app, const std::string& command, int count, std::string& reply) {
    for (;;) {
        Pause(app, 5);
        if (app.comm.CommWrite(kScopeSlot, command) != static_cast<int32_t>(command.size())) {
            WriteFailed(app);
            return Asked::Failed;
        }
        Pause(app, 50);
        int32_t n = count;
        if (app.comm.CommRead(kScopeSlot, reply, n) > 0) return Asked::Reply;
    }
}

void Store(ProgramState& s, const ScopePosition& p) {
    s.object.body = Body::None;
    s.object.position.raHours = p.raHours;
    s.object.position.raMinutes = p.raMinutes;
    s.object.position.decDegrees = p.decDegrees;
    s.object.position.decMinutes = p.decMinutes;
    s.object.position.decSign = static_cast<int16_t>(p.decSign);
}

}  // namespace

bool CelestronLoad(App& app) {
    if (!OpenScopePort(app, kSettings9600Stop1)) return false;
    app.comm.CommFlush(kScopeSlot);
    std::string status = kNoResponse;
    if (app.state.telescope.model == 103) status += "\n\rNexstar 60/80/114 must be in 'RS-232 Mode'";
    Status(app, status);

    std::string reply;
    if (Ask(app, "J", 2, reply) == Asked::Failed) return false;
    if (reply.size() < 2 || reply[1] != '#') return Invalid(app, "Invalid Scope Response");
    if (static_cast<unsigned char>(reply[0]) != 1) return Invalid(app, "Scope is Not Aligned");

    for (;;) {
        if (Ask(app, "E", 10, reply) == Asked::Failed) return false;
        if (reply.size() == 10) break;
    }
    ScopePosition position;
    if (reply[9] != '#' || !DecodeCelestronPosition(reply, position)) return Invalid(app, "Invalid Scope Response");
    Store(app.state, position);
    CloseScopePort(app);
    return true;
}

bool MeadeLoad(App& app) {
    if (!OpenScopePort(app, kSettings9600Stop1)) return false;
    app.comm.CommFlush(kScopeSlot);
    Status(app, kNoResponse + "\n\r");

    // Low-precision replies first; a telescope in high-precision mode sends
    // HH:MM:SS# and sDD*MM:SS#, which are taken as well.
    ScopePosition position;
    std::string reply;
    for (;;) {
        if (Ask(app, "#:GR#", 8, reply) == Asked::Failed) return false;
        Status(app, "Waiting for Scope Right Ascension.");
        if (reply.size() == 8 && reply[7] != '#' && reply[5] == ':') ReadRest(app, reply, 1);
        if (reply.size() != 8 && reply.size() != 9) continue;
        if (reply.back() != '#' || !DecodeMeadeRA(reply, position.raHours, position.raMinutes))
            return Invalid(app, "Invalid Scope Response");
        break;
    }
    for (;;) {
        if (Ask(app, "#:GD#", 7, reply) == Asked::Failed) return false;
        Status(app, "Waiting for Scope Declination.");
        if (reply.size() == 7 && reply[6] == ':') ReadRest(app, reply, 3);
        if (reply.size() != 7 && reply.size() != 10) continue;
        if (reply.back() != '#' || !DecodeMeadeDec(reply, position.decDegrees, position.decMinutes, position.decSign))
            return Invalid(app, "Invalid Scope Response");
        break;
    }
    Store(app.state, position);
    CloseScopePort(app);
    return true;
}

bool LoadPositionFromScope(App& app) {
    if (app.state.telescope.protocol == ScopeProtocol::Celestron) return CelestronLoad(app);
    if (app.state.telescope.protocol == ScopeProtocol::Meade) return MeadeLoad(app);
    return false;
}

}  // namespace nocta
