#include "actions/scope_port.h"

#include "state/platform.h"

namespace nocta {

bool OpenScopePort(CommIO& comm, int comPort, const std::string& settings, Dialogs* dialogs) {
    std::optional<std::string> failure = OpenScopeSlot(comm, comPort, settings);
    if (failure && dialogs) ShowMessage(*dialogs, *failure);
    return !failure;
}

void ShowMessage(Dialogs& dialogs, const std::string& text) { dialogs.MessageBox(text, MessageButtons::Ok); }

}  // namespace nocta
