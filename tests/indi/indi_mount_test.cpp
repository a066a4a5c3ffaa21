// The INDI client against a real INDI server and INDI's telescope simulator,
// and against servers that misbehave.
#include <gtest/gtest.h>

#include <cmath>

#include "devices/indi_client.h"
#include "state/comm_io.h"
#include "support/indi_server.h"
#include "telescope/sim_support.h"

namespace nocta::testing {
namespace {

struct IndiClient : ::testing::Test {
    SimApp p;
    IndiMount mount{p.app.comm, 3, [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
                    [](const std::string&) { return true; }};
    void TearDown() override {
        mount.Close();
        EXPECT_FALSE(p.app.comm.IsOpen(3));
    }
};

double AngleApart(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

TEST_F(IndiClient, GoToReadBackAndPlaceTimeOnTheTelescopeSimulator) {
    if (!IndiInstalled()) GTEST_SKIP() << kIndiMissing;
    IndiServer server({"indi_simulator_telescope"}, p.dir.str());
    ASSERT_TRUE(server.up());
    const std::string address = "127.0.0.1:" + std::to_string(server.port());
    ASSERT_TRUE(mount.Open(address, "Telescope Simulator", 10000)) << mount.Error();

    double ra = 0, dec = 0;
    bool slewing = false;
    ASSERT_TRUE(mount.Position(ra, dec, slewing)) << mount.Error();
    // Somewhere well away from where it points now.
    const double targetRa = std::fmod(ra + 2, 24), targetDec = -20;
    ASSERT_TRUE(mount.GoTo(targetRa, targetDec, 5000)) << mount.Error();
    // Read back until the slew is over; the mount then points at the target.
    bool sawSlewing = false;
    for (int i = 0; i < 600; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(mount.Pump()) << mount.Error();
        ASSERT_TRUE(mount.Position(ra, dec, slewing));
        sawSlewing = sawSlewing || slewing;
        if (sawSlewing && !slewing) break;
    }
    EXPECT_TRUE(sawSlewing);
    bool arrived = !slewing && AngleApart(ra * 15, targetRa * 15) * std::cos(dec / 57.29578) < 1.0 / 60 &&
                   std::fabs(dec - targetDec) < 1.0 / 60;
    EXPECT_TRUE(arrived) << "at RA " << ra << " Dec " << dec << (slewing ? " slewing" : "") << " target " << targetRa;

    IndiPlaceTime sent{-33.8686, 151.2093, 58, "2026-12-18T10:30:05", 11};
    ASSERT_TRUE(mount.SendPlaceTime(sent, 5000)) << mount.Error();
    IndiPlaceTime read;
    ASSERT_TRUE(mount.ReadPlaceTime(read, 5000)) << mount.Error();
    EXPECT_NEAR(read.latitude, sent.latitude, 1e-4);
    EXPECT_NEAR(read.longitudeEast, sent.longitudeEast, 1e-4);
    EXPECT_EQ(read.utc.substr(0, 16), "2026-12-18T10:30");
    EXPECT_NEAR(read.offsetHours, 11, 1e-9);
}

TEST_F(IndiClient, ServerDownMissingDeviceAndBadPeers) {
    int port = FreeLoopbackPort();
    EXPECT_FALSE(mount.Open("127.0.0.1:" + std::to_string(port), "", 2000));
    EXPECT_EQ(mount.Error(),
              "Unable to reach the INDI server at 127.0.0.1:" + std::to_string(port) + ": Connection refused");
    EXPECT_FALSE(mount.Open("127.0.0.1:99999", "", 2000));
    EXPECT_EQ(mount.Error(), "Not an INDI server address: 127.0.0.1:99999");

    // Accepts and never answers; sends what is not INDI (NMEA text, random bytes); goes away.
    struct Case {
        const char* device;
        std::vector<std::string> options;
        const char* error;
    };
    const Case cases[] = {
        {"meade", {"--silent"}, "No device \"Scope\" on the INDI server at "},
        {"gps", {"--interval", "0.01"}, "No device \"Scope\" on the INDI server at "},
        {"gps",
         {"--interval", "0.01", "--sentence", "<<defNumberVector device=\"Scope\" name=\"X\"><<<\x01\x02"},
         "No device \"Scope\" on the INDI server at "},
        {"gps", {"--interval", "0.01", "--vanish-after", "2"}, "The connection to the INDI server at "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device + std::string(" ") + c.options[0]);
        std::vector<std::string> options = {"--tcp", "0"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        Simulator peer(c.device, options, p.LogPath("peer.log"));
        ASSERT_EQ(peer.path().rfind("tcp://", 0), 0u);
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(mount.Open(peer.path(), "Scope", 1500));
        EXPECT_EQ(mount.Error().rfind(c.error, 0), 0u) << mount.Error();
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5);
        mount.Close();
        EXPECT_FALSE(p.app.comm.IsOpen(3));
    }
}

TEST_F(IndiClient, MissingDeviceAndServerStoppedMidSlew) {
    if (!IndiInstalled()) GTEST_SKIP() << kIndiMissing;
    IndiServer server({"indi_simulator_telescope"}, p.dir.str());
    ASSERT_TRUE(server.up());
    const std::string address = "127.0.0.1:" + std::to_string(server.port());
    EXPECT_FALSE(mount.Open(address, "No Such Mount", 1500));
    EXPECT_EQ(mount.Error(), "No device \"No Such Mount\" on the INDI server at " + address);

    // No name: the server's telescope is found by itself.
    ASSERT_TRUE(mount.Open(address, "", 10000)) << mount.Error();
    EXPECT_EQ(mount.Device(), "Telescope Simulator");
    double ra = 0, dec = 0;
    bool slewing = false;
    ASSERT_TRUE(mount.Position(ra, dec, slewing));
    ASSERT_TRUE(mount.GoTo(std::fmod(ra + 6, 24), -40, 5000)) << mount.Error();
    server.Stop();
    EXPECT_FALSE(mount.WaitForSlewEnd(5000));
    EXPECT_EQ(mount.Error().rfind("The connection to the INDI server at " + address + " was lost", 0), 0u)
        << mount.Error();
}

TEST(IndiParser, ElementsInPiecesAndNoise) {
    std::map<std::string, std::map<std::string, IndiProperty>> devices;
    std::map<std::string, std::string> messages;
    IndiParser parser;
    const std::string stream =
        "garbage<?xml version='1.0'?>\n<defNumberVector device=\"Mount &amp; Co\" name=\"EQUATORIAL_EOD_COORD\" "
        "state=\"Idle\" perm=\"rw\">\n<defNumber name=\"RA\" format=\"%010.6m\">5:30:00</defNumber>\n"
        "<defNumber name=\"DEC\">-20.5</defNumber></defNumberVector><<>>\n"
        "<setNumberVector device='Mount &amp; Co' name='EQUATORIAL_EOD_COORD' state='Busy' message='slewing'>"
        "<oneNumber name='RA'>6.25</oneNumber></setNumberVector>"
        "<defSwitchVector device=\"Mount &amp; Co\" name=\"CONNECTION\" state=\"Ok\"><defSwitch name=\"CONNECT\">On"
        "</defSwitch></defSwitchVector><delProperty device=\"Mount &amp; Co\" name=\"CONNECTION\"/>";
    int taken = 0;
    for (char c : stream) taken += parser.Feed(std::string(1, c), devices, &messages);
    EXPECT_EQ(taken, 4);
    const IndiProperty& p = devices["Mount & Co"]["EQUATORIAL_EOD_COORD"];
    EXPECT_EQ(p.kind, "Number");
    EXPECT_EQ(p.state, "Busy");
    EXPECT_EQ(p.elements.at("RA"), "6.25");
    EXPECT_EQ(p.elements.at("DEC"), "-20.5");
    EXPECT_EQ(messages["Mount & Co"], "slewing");
    EXPECT_EQ(devices["Mount & Co"].count("CONNECTION"), 0u);
    // An element that never ends is dropped once it is far too long.
    parser.Feed("<defTextVector device=\"x\" name=\"y\">" + std::string(5 * 1024 * 1024, 'a'), devices, &messages);
    EXPECT_EQ(parser.Feed("<message device=\"x\" message=\"hello\"/>", devices, &messages), 1);
    EXPECT_EQ(messages["x"], "hello");
}

TEST(IndiAddress, Forms) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "tcp://localhost:7624"},
        {"pi.local", "tcp://pi.local:7624"},
        {"127.0.0.1:7000", "tcp://127.0.0.1:7000"},
        {"tcp://127.0.0.1:7000", "tcp://127.0.0.1:7000"},
        {"[::1]:7000", "tcp://[::1]:7000"},
        {"host:0", ""},
        {"a b:7624", ""},
    };
    for (const auto& [server, address] : cases) EXPECT_EQ(IndiTcpAddress(server), address) << server;
}

}  // namespace
}  // namespace nocta::testing
