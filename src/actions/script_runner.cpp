#include "actions/script_runner.h"

#include <algorithm>
#include <string>

#include "actions/script_commands.h"
#include "state/app.h"

namespace nocta {

void ScriptDriverStep(App& app) {
    auto& s = app.state;
    if (!s.ScriptMode || s.ScriptCommandBusy) return;
    s.ScriptCommandBusy = true;
    if (s.ScriptCommandIndex > s.ScriptCommandCount) {
        EndProgram(app, 0);
        return;
    }
    std::size_t index = static_cast<std::size_t>(std::max<int16_t>(s.ScriptCommandIndex, 0));
    const std::string command = index < s.ScriptCommands.size() ? s.ScriptCommands[index] : std::string();
    if (!ProcessScriptCommand(app, command)) {
        EndProgram(app, s.ScriptExitCode);
        return;
    }
    ++s.ScriptCommandIndex;
}

}  // namespace nocta
