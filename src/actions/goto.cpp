#include "actions/goto.h"

#include "devices/conversation.h"
#include "devices/scope_goto.h"
#include "state/app.h"

#include "actions/sun_safety.h"
namespace nocta {

void OnGoTo(App& app) {
    if (app.state.telescope.comPort == 0) {
        ShowMessage(app, "No Com Port selected - Click 'Scope' Button and make selection!");
        return;
    }
    if (!SunSafetyAllowsGoTo(app)) return;
    GoToObject(app);
}

}  // namespace nocta
