// The Load window's telescope controls.
#include <gtest/gtest.h>

#include "support/fake_platform.h"
#include "actions/location_exchange.h"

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
        t.s.TelescopeType = static_cast<ScopeProtocol>(c.family);
        t.s.ScopeHasGPS = c.gps;
        t.app.loadWindow.scopeLoadButton.enabled = true;
        ActivateLoadWindowScopeControls(t.app);
        const ControlModel& button = t.app.loadWindow.scopeLoadButton;
        EXPECT_EQ(button.enabled, c.enabled) << c.family << c.gps;
        EXPECT_EQ(button.visible, c.visible) << c.family << c.gps;
        EXPECT_EQ(button.caption, c.caption);
    }
}

TEST(LoadWindowScopeControls, TimeBoxFollowsLocationOnly) {
    TestApp t;
    t.s.GPSLocationOnly = true;
    ActivateLoadWindowScopeControls(t.app);
    EXPECT_FALSE(t.app.loadWindow.loadTimeCheck.checked);
    OnLoadTimeToggled(t.app, true);
    EXPECT_FALSE(t.s.GPSLocationOnly);
    EXPECT_TRUE(t.s.ConfigChanged);
    OnLoadTimeToggled(t.app, false);
    EXPECT_TRUE(t.s.GPSLocationOnly);
}

}  // namespace
}  // namespace nocta::testing
