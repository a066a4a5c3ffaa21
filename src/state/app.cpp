#include "state/app.h"

namespace nocta {

void EndProgram(App& app, int code) {
    app.state.exitRequested = true;
    app.state.exitCode = code;
    app.platform.timer.Stop();
}

}  // namespace nocta
