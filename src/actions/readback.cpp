#include "actions/readback.h"

#include "actions/scope_families.h"
#include "actions/scope_port.h"
#include "devices/conversation.h"
#include "devices/scope_readback.h"
#include "kernel/body.h"
#include "state/app.h"
#include "state/comm_io.h"
#include "state/current_object.h"
#include "state/entry_target.h"
#include "state/entry_window_model.h"
#include "state/line_settings.h"
#include "state/platform.h"
#include "state/precise_positions.h"
#include "state/telescope_settings.h"

namespace nocta {

namespace {

// Progress goes to the entry window's progress label.
ScopeLink EntryLink(CommIO& comm, EventPump& events, std::string& progressCaption) {
    return {comm, events, [&progressCaption](const std::string& text) { progressCaption = text; }};
}

// The position read becomes the current object; a failure is told. `answerWaitMs` for the no-answer message.
bool Finish(ProgramState& s, Dialogs& dialogs, int answerWaitMs, const PositionReadback& result) {
    switch (result.outcome) {
        case ReadbackOutcome::Read: TakeScopePosition(s, EquatorialOf(result.position)); return true;
        case ReadbackOutcome::WriteFailed:
            if (s.entry.object) ShowMessage(dialogs, "UNABLE TO WRITE TO COM " + std::to_string(s.telescope.comPort));
            return false;
        case ReadbackOutcome::Refused: ShowMessage(dialogs, result.message); return false;
        case ReadbackOutcome::NoAnswer:
            ShowMessage(dialogs, NoAnswerMessage(s.telescope.comPort, answerWaitMs));
            return false;
    }
    return false;
}

}  // namespace

bool CelestronLoad(App& app) {
    ProgramState& s = app.state;
    if (!OpenScopePort(app.comm, s.telescope.comPort, kSettings9600Stop1, &app.platform.dialogs)) return false;
    const ScopeLink link = EntryLink(app.comm, app.platform.events, app.entryWindow.progressLabel.caption);
    return Finish(s, app.platform.dialogs, app.comm.timeouts.answerWaitMs,
                  ReadCelestronPosition(link, s.telescope.model == 103));
}

bool MeadeLoad(App& app) {
    ProgramState& s = app.state;
    if (!OpenScopePort(app.comm, s.telescope.comPort, kSettings9600Stop1, &app.platform.dialogs)) return false;
    const ScopeLink link = EntryLink(app.comm, app.platform.events, app.entryWindow.progressLabel.caption);
    return Finish(s, app.platform.dialogs, app.comm.timeouts.answerWaitMs, ReadMeadePosition(link));
}

void TakeScopePosition(ProgramState& s, const Equatorial& position) {
    s.object.body = Body::None;
    s.object.position = position;
    if (s.precise.on) TakeApparentPlace(s);
}

bool ScopeReportsPosition(ScopeProtocol protocol) { return FamilyOf(protocol).readBack != nullptr; }

bool LoadPositionFromScope(App& app) {
    const ScopeFamily& family = FamilyOf(app.state.telescope.protocol);
    return family.readBack && family.readBack(app);
}

}  // namespace nocta
