#include "actions/goto.h"

#include "actions/scope_families.h"
#include "actions/scope_port.h"
#include "actions/slew_watch.h"
#include "actions/sun_safety.h"
#include "devices/conversation.h"
#include "state/app.h"
#include "state/current_object.h"
#include "state/main_window_model.h"
#include "state/platform.h"
#include "state/telescope_settings.h"

namespace nocta {

void OnGoTo(App& app) {
    const TelescopeSettings& telescope = app.state.telescope;
    if (!FamilyOf(telescope.protocol).indi && telescope.comPort == 0) {
        ShowMessage(app.platform.dialogs, "No Com Port selected - Click 'Scope' Button and make selection!");
        return;
    }
    if (!SunSafetyAllowsGoTo(app.state, app.platform.dialogs)) return;
    if (GoToCurrentObject(app))
        StartSlewWatch(app.state.slew, telescope.protocol, app.state.object.name1, app.state.object.position,
                       app.mainWindow.generalNote.caption);
}

bool GoToCurrentObject(App& app, std::string* failure) {
    // No telescope has no GoTo: nothing sent is never a success.
    const ScopeFamily& family = FamilyOf(app.state.telescope.protocol);
    return family.goTo && family.goTo(app, family, failure);
}

}  // namespace nocta
