#include "actions/script_runner.h"

#include <algorithm>
#include <string>

#include "actions/script_commands.h"
#include "state/app.h"
#include "state/platform.h"
#include "state/script_run.h"

namespace nocta {

void ScriptDriverStep(App& app) {
    auto& s = app.state;
    if (!s.script.active || s.script.commandBusy) return;
    s.script.commandBusy = true;
    if (s.script.commandIndex > s.script.commandCount) {
        EndProgram(app.state, app.platform.timer, 0);
        return;
    }
    std::size_t index = static_cast<std::size_t>(std::max<int16_t>(s.script.commandIndex, 0));
    const std::string command = index < s.script.commands.size() ? s.script.commands[index] : std::string();
    if (!ProcessScriptCommand(app, command)) {
        EndProgram(app.state, app.platform.timer, s.script.exitCode);
        return;
    }
    ++s.script.commandIndex;
}

}  // namespace nocta
