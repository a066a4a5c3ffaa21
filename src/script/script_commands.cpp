// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "script/script_commands.h"

#include "app/app.h"

namespace nocta {

bool ProcessScriptCommand(App& app, const std::string& command) {
    return false;
}

}  // namespace nocta
