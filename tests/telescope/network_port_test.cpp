// The conversations over a port mapped to tcp://HOST:PORT (a Wi-Fi adapter or
// a serial-to-network bridge): the simulators listen on 127.0.0.1 and the
// program sends and reads the same bytes as on a serial line.
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "actions/clock_actions.h"
#include "actions/clock_setting.h"
#include "actions/entry_window.h"
#include "actions/goto.h"
#include "actions/gps.h"
#include "actions/load_window.h"
#include "actions/location_exchange.h"
#include "actions/readback.h"
#include "kernel/nmea.h"
#include "platform/posix/tcp_port.h"
#include "state/clock.h"
#include "state/comm_io.h"
#include "state/current_object.h"
#include "state/entry_target.h"
#include "state/load_window_model.h"
#include "state/observer.h"
#include "state/telescope_settings.h"
#include "support/background_process.h"
#include "telescope/sim_support.h"
#include "views/clock_view.h"

namespace nocta::testing {
namespace {

using Strings = std::vector<std::string>;

int OpenDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

struct NetworkPort : ::testing::Test {
    SimApp p;
    ProgramState& s = p.s;
    std::unique_ptr<Simulator> sim;
    int descriptorsBefore = OpenDescriptors();

    void Start(const std::string& device, Strings options = {}) {
        options.insert(options.begin(), {"--tcp", "0"});
        sim = std::make_unique<Simulator>(device, options, p.LogPath("sim.log"));
        ASSERT_EQ(sim->path().rfind("tcp://127.0.0.1:", 0), 0u) << "simulator did not start: " << sim->path();
        p.Connect(*sim);
    }
    void TearDown() override {
        EXPECT_FALSE(p.app.comm.IsOpen(3)) << "a conversation left the port open";
        sim.reset();
        EXPECT_EQ(OpenDescriptors(), descriptorsBefore) << "a socket was left open";
    }
};

TEST_F(NetworkPort, GoToOfEachFamilySendsTheSameBytes) {
    for (const FamilyGoTo& c : FamilyGoTos()) {
        SCOPED_TRACE(c.device);
        Start(c.device);
        ExpectGoToSends(p, *sim, c);
        sim.reset();
        std::filesystem::remove(p.LogPath("sim.log"));
    }
}

TEST_F(NetworkPort, ReadBackAndDownloadOverTheConnection) {
    Start("celestron", {"--position", "C000,E000"});
    s.entry.object = true;
    s.telescope.model = 103;
    ASSERT_TRUE(CelestronLoad(p.app));
    EXPECT_NEAR(s.object.position.raHours * 60 + s.object.position.raMinutes, 18 * 60, 1e-3);
    EXPECT_EQ(s.object.position.decDegrees, -45);

    // The next conversation connects again: the bridge takes one client after another.
    sim.reset();
    std::filesystem::remove(p.LogPath("sim.log"));
    // A date in the build year, with the computer's clock beside it: older device dates are never believed.
    const int year = ProgramBuildYear();
    Start("meade", {"--offset", "+08", "--date", "12/31/" + std::to_string(year % 100 + 100).substr(1), "--local-time",
                    "21:30:00", "--lat=-33*52", "--lon=350*30"});
    p.clock.now = {year, 12, 31, 21, 30, 0};
    ReadSystemClock(p.app.platform.clock, p.app.state.clock, p.app.state.object);
    p.app.loadWindow.window.visible = true;
    s.telescope.hasGps = true;
    ASSERT_TRUE(MeadeLocation(p.app));
    EXPECT_EQ(s.observer.latitudeDegrees, -33);
    EXPECT_EQ(sim->Received(), "#:Gg##:Gt##:GC##:GG##:GL#");
    EXPECT_EQ(p.Messages().back(), "Parameters Successfully Loaded from Telescope");
}

TEST_F(NetworkPort, GpsReceiverOnABridge) {
    const int year = ProgramBuildYear();
    Start("gps",
          {"--interval", "0.1", "--line-end", "lf", "--rmc-date", "2303" + std::to_string(year % 100 + 100).substr(1)});
    p.clock.now = {year, 12, 18, 10, 0, 0};
    ReadSystemClock(p.app.platform.clock, p.app.state.clock, p.app.state.object);
    p.app.loadWindow.window.visible = true;
    OnLoadFromGps(p.app);
    EXPECT_EQ(p.Messages().back(), "Successful GPS Reading. Location and Time have been set.");
    EXPECT_EQ(s.observer.latitudeDegrees, 48);
}

TEST_F(NetworkPort, RefusedConnectionNamesTheAddressAndCause) {
    int port = FreeLoopbackPort();  // nobody listens there
    p.desktop.environment["NOCTA_COM1"] = "tcp://127.0.0.1:" + std::to_string(port);
    s.telescope.protocol = ScopeProtocol::Meade;
    EXPECT_FALSE(GoToCurrentObject(p.app));
    EXPECT_EQ(p.Messages(),
              Strings{"UNABLE TO OPEN COM 1\ntcp://127.0.0.1:" + std::to_string(port) + ": Connection refused"});
    p.dialogs.messagesShown.clear();
    p.desktop.environment["NOCTA_COM1"] = "tcp://127.0.0.1:99999";
    EXPECT_FALSE(GoToCurrentObject(p.app));
    EXPECT_EQ(p.Messages(),
              Strings{"UNABLE TO OPEN COM 1\ntcp://127.0.0.1:99999: Not an address of the form tcp://HOST:PORT"});
}

TEST_F(NetworkPort, PeersThatFailMidConversation) {
    // Accepts and never answers: the read-back asks until the window closes.
    Start("meade", {"--silent"});
    s.entry.object = true;
    p.events.onPump = [this] {
        if (p.events.pumped == 40) OnEntryWindowClose(p.app);
    };
    EXPECT_FALSE(MeadeLoad(p.app));
    EXPECT_TRUE(p.Messages().empty());
    EXPECT_GE(sim->Received().size(), 10u);
    p.events.onPump = nullptr;

    // Garbage for replies.
    Start("meade", {"--garbage"});
    s.entry.object = true;
    s.object.position.raHours = 7;
    EXPECT_FALSE(MeadeLoad(p.app));
    EXPECT_EQ(s.object.position.raHours, 7);
    EXPECT_EQ(p.Messages(), Strings{"Invalid Scope Response"});
    p.dialogs.messagesShown.clear();

    // The connection closes after two replies, in the middle of a download.
    Start("meade", {"--vanish-after", "2"});
    p.app.loadWindow.window.visible = true;
    EXPECT_FALSE(MeadeLocation(p.app));
    ASSERT_EQ(p.Messages().size(), 1u);
    EXPECT_EQ(p.Messages()[0], "UNABLE TO WRITE TO COM 1");  // as when a serial cable is pulled
}

TEST(NetworkAddress, Forms) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int port;
    };
    const Case cases[] = {
        {"tcp://192.168.4.1:4030", true, "192.168.4.1", 4030},
        {"tcp://scope.local:9999/", true, "scope.local", 9999},
        {"tcp://[::1]:11880", true, "::1", 11880},
        {"tcp://::1:11880", false, "", 0},
        {"tcp://host", false, "", 0},
        {"tcp://host:0", false, "", 0},
        {"tcp://host:65536", false, "", 0},
        {"tcp://:80", false, "", 0},
        {"tcp://a b:80", false, "", 0},
        {"tcp://host:8x", false, "", 0},
        {"udp://host:80", false, "", 0},
    };
    for (const Case& c : cases) {
        NetworkAddress address;
        EXPECT_EQ(ParseNetworkAddress(c.text, "tcp://", address), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(address.host, c.host) << c.text;
            EXPECT_EQ(address.port, c.port) << c.text;
        }
    }
}

}  // namespace
}  // namespace nocta::testing
