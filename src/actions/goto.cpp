#include "actions/goto.h"

#include "actions/indi_mount_actions.h"
#include "actions/slew_watch.h"
#include "actions/sun_safety.h"
#include "devices/conversation.h"
#include "devices/scope_goto.h"
#include "state/app.h"

namespace nocta {

void OnGoTo(App& app) {
    const TelescopeSettings& telescope = app.state.telescope;
    if (telescope.protocol != ScopeProtocol::Indi && telescope.comPort == 0) {
        ShowMessage(app, "No Com Port selected - Click 'Scope' Button and make selection!");
        return;
    }
    if (!SunSafetyAllowsGoTo(app)) return;
    if (GoToCurrentObject(app)) StartSlewWatch(app);
}

bool GoToCurrentObject(App& app, std::string* failure) {
    const TelescopeSettings& telescope = app.state.telescope;
    if (telescope.protocol == ScopeProtocol::Indi) return IndiGoTo(app, IndiSettingsOf(app), {}, failure);
    return GoToObject(app);
}

}  // namespace nocta
