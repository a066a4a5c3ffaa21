// The script run from the command line, one command per refresh.
#pragma once

namespace nocta {

struct App;

// Runs the next script command at the end of a refresh.
void ScriptDriverStep(App& app);

}  // namespace nocta
