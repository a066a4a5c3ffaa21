#include "actions/goto.h"

#include "devices/conversation.h"
#include "devices/scope_goto.h"
#include "state/app.h"

namespace nocta {

void OnGoTo(App& app) {
    if (app.state.telescope.comPort == 0) {
        ShowMessage(app, "No Com Port selected - Click 'Scope' Button and make selection!");
        return;
    }
    if (app.state.object.body == Body::Sun) {
        auto answer = app.platform.dialogs.MessageBox(
            "Warning! Looking at the Sun is dangerous! Do you have a proper Solar Filter in Place ?", MessageButtons::YesNo);
        if (answer != MessageAnswer::Yes) return;
    }
    GoToObject(app);
}

}  // namespace nocta
