// The telescope port as the actions open it: slot 3 on "COM" + the chosen port, its
// failure told in a box.
#pragma once

#include <string>

#include "devices/conversation.h"

namespace nocta {

class Dialogs;

// OpenScopeSlot on `comPort`; its failure told in `dialogs` when given (none: a script, a
// question the window did not ask).
bool OpenScopePort(CommIO& comm, int comPort, const std::string& settings, Dialogs* dialogs);

// Message box with an OK button.
void ShowMessage(Dialogs& dialogs, const std::string& text);

}  // namespace nocta
