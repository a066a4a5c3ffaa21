#include "actions/scope_port.h"

#include "state/app.h"

namespace nocta {

ScopeLink LinkFor(App& app, Progress progress) { return ScopeLink{app.comm, app.platform.events, std::move(progress)}; }

std::string OpenFailureMessage(App& app) { return OpenFailureMessage(app.comm, app.state.telescope.comPort); }

std::string NoAnswerMessage(App& app) {
    return NoAnswerMessage(app.state.telescope.comPort, app.comm.timeouts.answerWaitMs);
}

bool OpenScopePort(App& app, const std::string& settings, bool quiet) {
    std::optional<std::string> failure = OpenScopeSlot(app.comm, app.state.telescope.comPort, settings);
    if (failure && !quiet) ShowMessage(app, *failure);
    return !failure;
}

void CloseScopePort(App& app) { CloseScopePort(app.comm); }

void Pause(App& app, int milliseconds) { app.platform.events.Sleep(milliseconds); }

void ShowMessage(App& app, const std::string& text) { app.platform.dialogs.MessageBox(text, MessageButtons::Ok); }

bool ReadRest(App& app, std::string& reply, int more, int waitMs) {
    return ReadRest(LinkFor(app), reply, more, waitMs);
}

}  // namespace nocta
