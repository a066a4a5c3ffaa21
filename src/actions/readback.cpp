#include "actions/readback.h"

#include "actions/scope_families.h"
#include "actions/scope_port.h"
#include "devices/conversation.h"
#include "devices/scope_readback.h"
#include "kernel/body.h"
#include "state/app.h"
#include "state/current_object.h"
#include "state/entry_target.h"
#include "state/entry_window_model.h"
#include "state/line_settings.h"
#include "state/precise_positions.h"
#include "state/telescope_settings.h"

namespace nocta {

namespace {

// Progress goes to the entry window's progress label.
ScopeLink EntryLink(App& app) {
    return LinkFor(app, [&app](const std::string& text) { app.entryWindow.progressLabel.caption = text; });
}

bool Finish(App& app, const PositionReadback& result) {
    switch (result.outcome) {
        case ReadbackOutcome::Read:
            app.state.object.body = Body::None;
            app.state.object.position = EquatorialOf(result.position);
            // A mount's position is of date: in precise mode it is the apparent place itself.
            if (app.state.precise.on) TakeApparentPlace(app.state);
            return true;
        case ReadbackOutcome::WriteFailed:
            if (app.state.entry.object)
                ShowMessage(app, "UNABLE TO WRITE TO COM " + std::to_string(app.state.telescope.comPort));
            return false;
        case ReadbackOutcome::Refused: ShowMessage(app, result.message); return false;
        case ReadbackOutcome::NoAnswer: ShowMessage(app, NoAnswerMessage(app)); return false;
    }
    return false;
}

}  // namespace

bool CelestronLoad(App& app) {
    if (!OpenScopePort(app, kSettings9600Stop1)) return false;
    return Finish(app, ReadCelestronPosition(EntryLink(app), app.state.telescope.model == 103));
}

bool MeadeLoad(App& app) {
    if (!OpenScopePort(app, kSettings9600Stop1)) return false;
    return Finish(app, ReadMeadePosition(EntryLink(app)));
}

bool ScopeReportsPosition(ScopeProtocol protocol) { return FamilyOf(protocol).readBack != nullptr; }

bool LoadPositionFromScope(App& app) {
    const ScopeFamily& family = FamilyOf(app.state.telescope.protocol);
    return family.readBack && family.readBack(app);
}

}  // namespace nocta
