#include "state/app.h"

namespace nocta {

void EndProgram(App& app, int code) {
    app.state.ExitRequested = true;
    app.state.ExitCode = code;
    app.platform.timer.Stop();
}

}  // namespace nocta
