// The conversation pieces as an action hands them the program's own ports, dialogs, event pump
// and chosen telescope port (telescope.comPort).
#pragma once

#include <string>

#include "devices/conversation.h"

namespace nocta {

struct App;

// The link over the program's ports and event pump.
ScopeLink LinkFor(App& app, Progress progress = {});

// OpenFailureMessage and NoAnswerMessage for the chosen port and the program's time-out.
std::string OpenFailureMessage(App& app);
std::string NoAnswerMessage(App& app);

// OpenScopeSlot on the chosen port; its failure told in a box unless `quiet`.
bool OpenScopePort(App& app, const std::string& settings, bool quiet = false);
void CloseScopePort(App& app);

void Pause(App& app, int milliseconds);

// Message box with an OK button.
void ShowMessage(App& app, const std::string& text);

// ReadRest over the program's link.
bool ReadRest(App& app, std::string& reply, int more, int waitMs = 100);

}  // namespace nocta
