// The real program slews a simulated telescope from a script, with the right
// to set the clock dropped (tests run as root; the machine's clock is never touched).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "actions/home_file.h"
#include "kernel/angles.h"
#include "kernel/precise_place.h"
#include "kernel/scope_protocol.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/telescope_settings.h"
#include "support/fake_platform.h"
#include "support/run_program.h"
#include "telescope/sim_support.h"

namespace nocta {
namespace {

void WriteHome(const testing::TempDir& dir, double model, int family) {
    testing::TestApp writer;
    writer.s.files.appDir = dir.str();
    writer.s.observer.latitude = 0.7;  // 40 deg N: the pole star is always up
    writer.s.observer.longitude = 1.29;
    writer.s.telescope.model = model;
    writer.s.telescope.protocol = static_cast<ScopeProtocol>(family);
    writer.s.telescope.comPort = 1;
    writer.s.files.firstUseDate = 2460000;
    ASSERT_TRUE(WriteHomeFile(writer.app));
}

testing::ProgramRun RunWithoutClockRight(const testing::TempDir& dir, const testing::Simulator& sim,
                                         const std::string& script,
                                         const std::map<std::string, std::string>& extra = {}) {
    std::map<std::string, std::string> environment = {{"NOCTA_APPDIR", dir.str()},
                                                      {"QT_QPA_PLATFORM", "offscreen"},
                                                      {"DISPLAY", ""},
                                                      {"HOME", dir.str()},
                                                      {"XDG_DATA_HOME", ""},
                                                      {"TZ", "UTC"},
                                                      {"NOCTA_COM1", sim.path()}};
    for (const auto& [name, value] : extra) environment[name] = value;
    return testing::RunProgram("/usr/bin/setpriv",
                               {"--bounding-set=-sys_time", "--inh-caps=-sys_time", NOCTA_BINARY, script}, environment,
                               30);
}

// Enabled once src/main.cpp connects the serial module to the POSIX devices
// (nocta::AttachSerial(app, serial) with a nocta::PosixSerialSystem serial).
TEST(TelescopeEndToEnd, ScriptedGoToReachesMeadeAndCelestronTelescopes) {
    struct Case {
        const char* device;
        double model;
        int family;
        const char* settings;
    };
    for (Case c : {Case{"meade", 401, 4, "9600 8N1"}, Case{"celestron", 101, 1, "9600 8N2"}}) {
        SCOPED_TRACE(c.device);
        testing::TempDir dir;
        WriteHome(dir, c.model, c.family);
        testing::Simulator sim(c.device, {}, (dir.path() / "sim.log").string());
        ASSERT_FALSE(sim.path().empty());
        auto run = RunWithoutClockRight(dir, sim, "2000RA=02H31.8M DEC=+89D15.9M;GOTO=1");
        ASSERT_FALSE(run.timedOut) << run.standardError;
        EXPECT_EQ(run.exitCode, 0) << run.standardError << dir.Read("NOCTALOG.TXT");
        sim.WaitForReceived(10);
        std::string received = sim.Received();
        if (c.family == 4) {
            ASSERT_EQ(received.size(), 13u + 12u + 5u) << received;
            EXPECT_EQ(received.substr(0, 5), "#:Sr ");  // the pole star's RA of date moves fast
            EXPECT_EQ(received.substr(7, 1), ":");
            EXPECT_EQ(received.substr(13, 9), "#:Sd +89*");
            EXPECT_EQ(received.substr(25), "#:MS#");
        } else {
            ASSERT_EQ(received.size(), 10u) << received;
            EXPECT_EQ(received[0], 'R');
            EXPECT_EQ(received[5], ',');
            EXPECT_EQ(received.substr(6, 2), "3F");  // +89 deg: just under a quarter circle
        }
        EXPECT_EQ(sim.Settings(), std::vector<std::string>{c.settings});
    }
}

// The finest of the serial families, the NexStar's 16-bit fractions of a turn (19.8"), in precise
// mode: the slew is the kernel's apparent place of date for the script's instant and the home
// file's place, to half a step (the program rounds to the nearest).
TEST(TelescopeEndToEnd, APreciseGoToSendsThePlaceOfDateToTheNexStarsResolution) {
    const char* fakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
    if (access(fakeTime, R_OK) != 0) GTEST_SKIP() << "libfaketime is not installed";
    testing::TempDir dir;
    WriteHome(dir, 101, 1);
    testing::Simulator sim("celestron", {}, (dir.path() / "sim.log").string());
    ASSERT_FALSE(sim.path().empty());
    // Arcturus at J2000, at a fixed instant.
    auto run = RunWithoutClockRight(dir, sim, "PRECISE=1;2000RA=14H15.661M DEC=+19D10.945M;GOTO=1",
                                    {{"LD_PRELOAD", fakeTime},
                                     {"FAKETIME", "@2026-05-07 22:00:00"},
                                     {"DONT_FAKE_MONOTONIC", "1"},
                                     {"NO_FAKE_STAT", "1"}});
    ASSERT_FALSE(run.timedOut) << run.standardError;
    EXPECT_EQ(run.exitCode, 0) << run.standardError << dir.Read("NOCTALOG.TXT");
    sim.WaitForReceived(10);
    const std::string received = sim.Received();
    ASSERT_EQ(received.size(), 10u) << received;
    unsigned raTurn = 0, decTurn = 0;
    ASSERT_EQ(std::sscanf(received.c_str(), "R%4X,%4X", &raTurn, &decTurn), 2) << received;
    const double step = 360.0 / 65536;
    const double raSent = raTurn * step, decSent = (decTurn >= 32768 ? decTurn - 65536.0 : decTurn) * step;
    // 0.7 rad north, 1.29 rad west, as the home file says.
    const PreciseSite site{-1.29, 0.7, 0, false};
    const double jd = 2461168.5 + 22.0 / 24;  // 2026 May 7, 22:00 UT
    const ApparentPlace place = StarPlace(PreciseFrameOf(jd, site), 14 + 15.661 / 60, 19 + 10.945 / 60);
    EXPECT_NEAR(raSent, place.raHours * 15, step / 2 + 1e-6) << received;
    EXPECT_NEAR(decSent, place.decDegrees, step / 2 + 1e-6) << received;
    // The J2000 place is many steps away: the test sees which place went out.
    EXPECT_GT(std::fabs(raSent - (14 + 15.661 / 60) * 15), 10 * step);
}

// A mount that refuses the slew (its answer to ":MS#" a "1" and its message): the script's
// GOTO fails with the mount's words, in the log and on standard error, and the script stops.
TEST(TelescopeEndToEnd, ScriptedGoToThatTheMeadeMountRefusesFails) {
    testing::TempDir dir;
    WriteHome(dir, 401, 4);
    testing::Simulator sim("meade", {"--slew-answer", "1Object Below Horizon#"}, (dir.path() / "sim.log").string());
    ASSERT_FALSE(sim.path().empty());
    auto run = RunWithoutClockRight(dir, sim, "2000RA=02H31.8M DEC=+89D15.9M;GOTO=1;FIND=M 31");
    ASSERT_FALSE(run.timedOut) << run.standardError;
    EXPECT_NE(run.exitCode, 0);
    const std::string line =
        "Command2: GOTO=1 Error: error processing Goto command: The telescope refused the slew: Object Below Horizon";
    EXPECT_NE(run.standardError.find("nocta: " + line + "\n"), std::string::npos) << run.standardError;
    EXPECT_NE(dir.Read("NOCTALOG.TXT").find(line + "\r\n"), std::string::npos) << dir.Read("NOCTALOG.TXT");
    EXPECT_EQ(run.standardOutput.find("Command3"), std::string::npos) << "the script went on after the failure";
    sim.WaitForReceived(30);
    EXPECT_EQ(sim.Received().substr(25), "#:MS#");
}

}  // namespace
}  // namespace nocta
