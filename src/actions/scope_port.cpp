#include "actions/scope_port.h"

#include "state/app.h"
#include "state/comm_io.h"
#include "state/platform.h"
#include "state/telescope_settings.h"

namespace nocta {

ScopePort ScopePortOf(App& app, bool quiet) {
    return ScopePort{app.comm, app.platform.events, app.platform.dialogs, app.state.telescope.comPort, quiet};
}

ScopeLink LinkFor(App& app, Progress progress) { return ScopeLink{app.comm, app.platform.events, std::move(progress)}; }

std::string OpenFailureMessage(App& app) { return OpenFailureMessage(app.comm, app.state.telescope.comPort); }

std::string NoAnswerMessage(App& app) {
    return NoAnswerMessage(app.state.telescope.comPort, app.comm.timeouts.answerWaitMs);
}

bool OpenScopePort(App& app, const std::string& settings, bool quiet) {
    return OpenScopePort(ScopePortOf(app, quiet), settings);
}

void CloseScopePort(App& app) { CloseScopePort(app.comm); }

void Pause(App& app, int milliseconds) { app.platform.events.Sleep(milliseconds); }

void ShowMessage(App& app, const std::string& text) { app.platform.dialogs.MessageBox(text, MessageButtons::Ok); }

bool ReadRest(App& app, std::string& reply, int more, int waitMs) {
    return ReadRest(LinkFor(app), reply, more, waitMs);
}

}  // namespace nocta
