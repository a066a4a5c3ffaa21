// The Load window's telescope controls.
#include <gtest/gtest.h>

#include "actions/location_exchange.h"
#include "kernel/scope_protocol.h"
#include "state/controls.h"
#include "state/files_state.h"
#include "state/load_window_model.h"
#include "state/telescope_settings.h"
#include "support/fake_platform.h"

namespace nocta::testing {
namespace {

TEST(LoadWindowScopeControls, ButtonFollowsTheTelescope) {
    struct Case {
        int family;
        bool gps;
        bool enabled, visible;
        const char* caption;
    };
    const Case cases[] = {
        {1, true, true, true, "Load from Celestron GPS Scope"},
        {1, false, false, false, "Load from Celestron GPS Scope"},
        {4, false, true, true, "Load Position from Meade Scope"},
        {2, true, false, true, "Load Position from Telescope"},
        {0, false, false, true, "Load Position from Telescope"},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.s.telescope.protocol = static_cast<ScopeProtocol>(c.family);
        t.s.telescope.hasGps = c.gps;
        t.app.loadWindow.scopeLoadButton.enabled = true;
        ActivateLoadWindowScopeControls(t.app.loadWindow, t.s.telescope);
        const ControlModel& button = t.app.loadWindow.scopeLoadButton;
        EXPECT_EQ(button.enabled, c.enabled) << c.family << c.gps;
        EXPECT_EQ(button.visible, c.visible) << c.family << c.gps;
        EXPECT_EQ(button.caption, c.caption);
    }
}

TEST(LoadWindowScopeControls, TimeBoxFollowsLocationOnly) {
    TestApp t;
    t.s.telescope.gpsLocationOnly = true;
    ActivateLoadWindowScopeControls(t.app.loadWindow, t.s.telescope);
    EXPECT_FALSE(t.app.loadWindow.loadTimeCheck.checked);
    OnLoadTimeToggled(t.app, true);
    EXPECT_FALSE(t.s.telescope.gpsLocationOnly);
    EXPECT_TRUE(t.s.files.configChanged);
    OnLoadTimeToggled(t.app, false);
    EXPECT_TRUE(t.s.telescope.gpsLocationOnly);
}

}  // namespace
}  // namespace nocta::testing
