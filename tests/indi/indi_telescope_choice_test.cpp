// The INDI mount as the user reaches it: chosen in the telescope window, then
// GoTo, the entry window's read-back, upload, the Load window's download and a
// script's GOTO, against indi_simulator_telescope under a real indiserver.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "actions/clock_actions.h"
#include "actions/entry_window.h"
#include "actions/goto.h"
#include "actions/home_file.h"
#include "actions/location_exchange.h"
#include "actions/script_commands.h"
#include "actions/telescope_window.h"
#include "app/startup.h"
#include "kernel/body.h"
#include "kernel/script_parsing.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/comm_io.h"
#include "state/current_object.h"
#include "state/entry_window_model.h"
#include "state/load_window_model.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/script_run.h"
#include "state/telescope_settings.h"
#include "state/telescope_window_model.h"
#include "support/indi_server.h"
#include "telescope/sim_support.h"
#include "views/clock_view.h"
#include "views/main_window.h"

namespace nocta::testing {
namespace {

constexpr double kRadiansPerDegree = 1 / 57.29577957855229;

struct IndiChoice : ::testing::Test {
    SimApp p;
    ProgramState& s = p.s;
    TelescopeWindowModel& form = p.app.telescopeWindow;
    void TearDown() override { EXPECT_FALSE(p.app.comm.IsOpen(3)); }

    // 40 30' N, 122 15' W, eight hours behind UT, 21:30:05 local: the Sun is well down.
    void PlaceAndTime() {
        s.clock.realTime = true;
        s.clock.gmtOffset = 8;
        s.observer.latitude = (40 + 30.0 / 60) * kRadiansPerDegree;
        s.observer.longitude = (122 + 15.0 / 60) * kRadiansPerDegree;
        p.clock.now = {2026, 12, 18, 21, 30, 5};
        ReadSystemClock(p.app.platform.clock, p.app.state.clock, p.app.state.object);
    }
    // A catalog-like object high in the sky.
    void Object(int raHours, double raMinutes, int decDegrees, double decMinutes, int16_t decSign) {
        s.object.body = Body::None;
        s.object.source = ObjectSource::Found;
        s.object.apparentAltitude = 30;
        s.object.altitudeText = "30";
        s.object.position.raHours = raHours, s.object.position.raMinutes = raMinutes;
        s.object.position.decDegrees = decDegrees, s.object.position.decMinutes = decMinutes;
        s.object.position.decSign = decSign;
    }
    // The entry window's "Load Position from Scope", the way the user goes through it.
    bool ReadBack() {
        OnObject(p.app);
        if (!p.app.entryWindow.thirdOption.control.enabled) return false;
        OnEntryOptionChosen(p.app, 3);
        OnEntryTextChanged(p.app, 1, "Mount");
        OnEntryWindowOk(p.app);
        return s.object.name1 == "Mount";
    }
};

TEST_F(IndiChoice, ChosenInTheWindowThenGoToReadBackUploadDownloadAndScript) {
    if (!IndiInstalled()) GTEST_SKIP() << kIndiMissing;
    IndiServer server({"indi_simulator_telescope"}, p.dir.str());
    ASSERT_TRUE(server.up());
    const std::string address = "127.0.0.1:" + std::to_string(server.port());
    PlaceAndTime();

    // The INDI row needs no Com port: no reminder, no "No Com Port Selected!".
    s.telescope.comPort = 0;
    s.telescope.protocol = ScopeProtocol::Meade;
    OnScope(p.app);
    const int row = TelescopeRowFor(ScopeProtocol::Indi, FamilyOf(ScopeProtocol::Indi).rows.front().code);
    ASSERT_GE(row, 0);
    EXPECT_EQ(form.telescopeList.items[static_cast<std::size_t>(row)], "INDI mount");
    EXPECT_FALSE(form.indiServerField.visible);
    OnTelescopeChosen(p.app, row);
    EXPECT_TRUE(form.indiServerField.visible && form.indiDeviceField.visible);
    EXPECT_EQ(form.indiServerField.caption, "localhost:7624");
    OnIndiServerEdited(p.app, " " + address + " ");
    OnIndiDeviceEdited(p.app, "Telescope Simulator");
    OnTelescopeWindowOk(p.app);
    EXPECT_TRUE(p.Messages().empty()) << p.Messages()[0];
    EXPECT_FALSE(form.window.visible);
    EXPECT_EQ(s.telescope.protocol, ScopeProtocol::Indi);
    EXPECT_EQ(s.telescope.model, 10000);
    EXPECT_EQ(s.telescope.indiServer, address);
    EXPECT_EQ(s.telescope.indiDevice, "Telescope Simulator");
    EXPECT_EQ(p.app.mainWindow.scopeTypeLabel.caption, "Type= INDI, " + address);

    // GoTo button, then read back through the entry window until the slew has ended there.
    Object(5, 35, 0, 23, -1);  // Dec -0 23'
    ShowScopeType(p.app);
    EXPECT_TRUE(p.app.mainWindow.goToButton.visible);
    OnGoTo(p.app);
    ASSERT_TRUE(p.Messages().empty()) << p.Messages()[0];
    bool there = false;
    for (int i = 0; i < 60 && !there; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Object(0, 0, 50, 0, 1);
        ASSERT_TRUE(ReadBack()) << (p.Messages().empty() ? "" : p.Messages()[0]);
        const Equatorial& at = s.object.position;
        there = at.raHours == 5 && std::fabs(at.raMinutes - 35) < 1.0 / 15 && at.decDegrees == 0 && at.decSign == -1 &&
                std::fabs(at.decMinutes - 23) < 1;
    }
    EXPECT_TRUE(there) << s.object.position.raHours << "h " << s.object.position.raMinutes << "m "
                       << s.object.position.decDegrees << " " << s.object.position.decMinutes << "'";
    EXPECT_FALSE(p.app.entryWindow.window.visible);
    EXPECT_EQ(p.app.entryWindow.progressLabel.caption, "Connecting to the INDI server at " + address);

    // Upload from the telescope window: offered for the INDI row, the mount takes the UT.
    OnScope(p.app);
    EXPECT_EQ(form.telescopeList.selected, row);
    EXPECT_TRUE(form.uploadButton.enabled);
    EXPECT_EQ(form.indiServerField.caption, address);
    OnUploadToScope(p.app);
    EXPECT_EQ(p.Messages(), std::vector<std::string>{"Successful Upload to Telescope"});
    EXPECT_EQ(server.Value("Telescope Simulator.TIME_UTC.UTC").substr(0, 16), "2026-12-19T05:30");
    p.dialogs.messagesShown.clear();

    // Download from the Load window: the mount's place comes back.
    s.observer.latitude = 0, s.observer.latitudeDegrees = 0, s.observer.longitudeDegrees = 0;
    OnLoadHome(p.app);
    EXPECT_TRUE(p.app.loadWindow.scopeLoadButton.visible && p.app.loadWindow.scopeLoadButton.enabled);
    EXPECT_EQ(p.app.loadWindow.scopeLoadButton.caption, "Load Position from Telescope");
    OnLoadFromScope(p.app);
    EXPECT_EQ(p.app.loadWindow.gpsStatusLabel.caption, "Connecting to the INDI server at " + address);
    EXPECT_EQ(s.observer.latitudeDegrees, 40);
    EXPECT_NEAR(s.observer.latitudeMinutes, 30, 1e-3);
    EXPECT_EQ(s.observer.longitudeDegrees, 122);
    EXPECT_NEAR(s.observer.longitudeMinutes, 15, 1e-3);
    p.dialogs.messagesShown.clear();

    // A script's GOTO is allowed for the INDI mount.
    Object(2, 0, 30, 0, 1);
    s.script.active = ParseCommandLine(s, "GOTO=1");
    s.script.commandIndex = 1;
    EXPECT_TRUE(ProcessScriptCommand(p.app, s.script.commands[1]));
    EXPECT_NE(p.dir.Read("NOCTALOG.TXT").find("Command1: GOTO=1 Successful\r\n"), std::string::npos);
    EXPECT_TRUE(p.Messages().empty());
}

TEST_F(IndiChoice, ServerDownOrDeviceMissingIsAMessageFromTheGoToButton) {
    if (!IndiInstalled()) GTEST_SKIP() << kIndiMissing;
    IndiServer server({"indi_simulator_telescope"}, p.dir.str());
    ASSERT_TRUE(server.up());
    PlaceAndTime();
    Object(5, 35, 20, 0, 1);
    s.telescope.protocol = ScopeProtocol::Indi;
    s.telescope.model = 10000;
    s.telescope.comPort = 0;  // never asked for

    const int down = FreeLoopbackPort();
    s.telescope.indiServer = "127.0.0.1:" + std::to_string(down);
    OnGoTo(p.app);
    s.telescope.indiServer = "127.0.0.1:" + std::to_string(server.port());
    s.telescope.indiDevice = "No Such Mount";
    p.app.comm.timeouts.answerWaitMs = 1000;
    OnGoTo(p.app);
    EXPECT_EQ(p.Messages(),
              (std::vector<std::string>{
                  "Unable to reach the INDI server at 127.0.0.1:" + std::to_string(down) + ": Connection refused",
                  "No device \"No Such Mount\" on the INDI server at " + s.telescope.indiServer}));
}

}  // namespace
}  // namespace nocta::testing
