// INDI's own LX200 and Celestron drivers, run by an INDI server, with the
// project's simulators as the telescope at the end of their serial port: they
// connect, read the position, slew, and see the slew end where it was sent.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "support/indi_server.h"
#include "telescope/sim_support.h"

namespace nocta::testing {
namespace {

struct DriverCase {
    const char* simulator;
    const char* driver;
    const char* device;
    double startRa, startDec;  // what the simulator's default position reads as
};

// How the test's name and a failure show a case (not its bytes).
void PrintTo(const DriverCase& c, std::ostream* out) { *out << c.simulator << " through " << c.driver; }

class IndiDriver : public ::testing::TestWithParam<DriverCase> {
protected:
    TempDir dir;
};

double Number(const std::string& text) { return text.empty() ? NAN : std::stod(text); }

TEST_P(IndiDriver, ConnectsReadsTheMountAndSeesTheSlewEnd) {
    if (!IndiInstalled()) GTEST_SKIP() << kIndiMissing;
    const DriverCase& c = GetParam();
    // Slow enough that the driver sees the GoTo under way.
    Simulator sim(c.simulator, {"--slew-rate", "3"}, (dir.path() / "sim.log").string());
    ASSERT_FALSE(sim.path().empty());
    IndiServer server({c.driver}, dir.str());
    ASSERT_TRUE(server.up()) << "indiserver did not start";
    const std::string d = c.device;

    // The driver's properties appear once it runs; then point it at the pty.
    std::string port;
    for (int i = 0; i < 20 && port.empty(); ++i) port = server.Value(d + ".DEVICE_PORT.PORT", 1);
    ASSERT_FALSE(port.empty()) << "no " << d << " on the server";
    ASSERT_TRUE(server.Set(d + ".DEVICE_AUTO_SEARCH.INDI_ENABLED;INDI_DISABLED=Off;On"));
    ASSERT_TRUE(server.Set(d + ".DEVICE_PORT.PORT=" + sim.path()));
    ASSERT_TRUE(server.Set(d + ".CONNECTION.CONNECT;DISCONNECT=On;Off"));

    const std::string coordinates = d + ".EQUATORIAL_EOD_COORD.";
    auto position = [&] { return server.Get({coordinates + "*", coordinates + "_STATE"}, 1); };
    // The coordinates exist as soon as the connection is made; the first poll fills them in.
    std::map<std::string, std::string> values;
    for (int i = 0; i < 30; ++i) {
        values = position();
        if (std::fabs(Number(values[coordinates + "RA"]) - c.startRa) < 1.0 / 3600) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(server.Value(d + ".CONNECTION.CONNECT"), "On");
    EXPECT_NEAR(Number(values[coordinates + "RA"]), c.startRa, 1.0 / 3600);
    EXPECT_NEAR(Number(values[coordinates + "DEC"]), c.startDec, 1.0 / 60);

    // 12 degrees of declination at 3 degrees per second: about 4 s of slewing.
    const double targetRa = c.startRa + 0.4, targetDec = c.startDec - 12;
    ASSERT_TRUE(server.Set(d + ".ON_COORD_SET.TRACK=On"));
    ASSERT_TRUE(
        server.Set(d + ".EQUATORIAL_EOD_COORD.RA;DEC=" + std::to_string(targetRa) + ";" + std::to_string(targetDec)));
    bool sawBusy = false, sawBetween = false;
    std::string state;
    for (int i = 0; i < 60; ++i) {
        values = position();
        state = values[coordinates + "_STATE"];
        double dec = Number(values[coordinates + "DEC"]);
        if (state == "Busy") sawBusy = true;
        if (dec < c.startDec - 1 && dec > targetDec + 1) sawBetween = true;
        if (sawBusy && state == "Ok") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(sawBusy);
    EXPECT_TRUE(sawBetween) << "the position never showed the mount on its way";
    EXPECT_EQ(state, "Ok") << "the slew did not end";
    values = position();
    EXPECT_NEAR(Number(values[coordinates + "RA"]), targetRa, 1.0 / 60 / 15);
    EXPECT_NEAR(Number(values[coordinates + "DEC"]), targetDec, 1.0 / 60);
    server.Stop();
}

INSTANTIATE_TEST_SUITE_P(Simulators, IndiDriver,
                         ::testing::Values(DriverCase{"meade", "indi_lx200generic", "Standard LX200", 5 + 34.5 / 60,
                                                      22 + 1.5 / 60},
                                           DriverCase{"celestron", "indi_celestron_gps", "Celestron GPS", 6, 45}),
                         [](const ::testing::TestParamInfo<DriverCase>& c) { return std::string(c.param.simulator); });

}  // namespace
}  // namespace nocta::testing
