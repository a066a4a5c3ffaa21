// The program's telescope actions on a mount under an INDI server: GoTo of the
// current object, read-back, place and time both ways, and the messages.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "actions/clock_actions.h"
#include "actions/clock_setting.h"
#include "actions/goto.h"
#include "actions/indi_mount_actions.h"
#include "actions/precise_setting.h"
#include "actions/readback.h"
#include "actions/script_commands.h"
#include "actions/slew_watch.h"
#include "actions/sun_safety.h"
#include "app/startup.h"
#include "kernel/precise_place.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/comm_io.h"
#include "state/current_object.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/precise_positions.h"
#include "state/script_run.h"
#include "state/solar_system.h"
#include "state/telescope_settings.h"
#include "state/transforms.h"
#include "support/indi_server.h"
#include "telescope/sim_support.h"
#include "views/clock_view.h"

namespace nocta::testing {
namespace {

namespace fs = std::filesystem;

struct IndiActions : ::testing::Test {
    SimApp p;
    ProgramState& s = p.s;
    IndiMountSettings settings;
    // The current object to the mount, asking in the window's dialogs unless a script runs.
    bool GoTo() {
        return IndiGoTo({p.app.comm, p.events, s.script.active ? nullptr : &p.dialogs}, s.object.position, settings);
    }
    // The entry window's read-back of the INDI mount the settings name.
    bool ReadBack() {
        s.telescope.protocol = ScopeProtocol::Indi;
        s.telescope.indiServer = settings.server;
        s.telescope.indiDevice = settings.device;
        p.app.comm.timeouts.answerWaitMs = settings.waitMs;
        return LoadPositionFromScope(p.app);
    }
    void TearDown() override { EXPECT_FALSE(p.app.comm.IsOpen(3)); }
};

TEST_F(IndiActions, GoToReadBackUploadAndDownload) {
    if (!IndiInstalled()) GTEST_SKIP() << kIndiMissing;
    IndiServer server({"indi_simulator_telescope"}, p.dir.str());
    ASSERT_TRUE(server.up());
    settings.server = "127.0.0.1:" + std::to_string(server.port());
    settings.device = "Telescope Simulator";

    s.object.position.raHours = 5, s.object.position.raMinutes = 35, s.object.position.decDegrees = 0,
    s.object.position.decMinutes = 23, s.object.position.decSign = -1;  // Dec -0 23'
    ASSERT_TRUE(GoTo()) << (p.Messages().empty() ? "" : p.Messages()[0]);
    s.object.position.raHours = 0, s.object.position.raMinutes = 0, s.object.position.decDegrees = 50,
    s.object.position.decSign = 1;
    bool there = false;
    for (int i = 0; i < 60 && !there; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_TRUE(ReadBack());
        there = s.object.position.decDegrees == 0 && s.object.position.decSign == -1 &&
                std::fabs(s.object.position.decMinutes - 23) < 1 && s.object.position.raHours == 5 &&
                std::fabs(s.object.position.raMinutes - 35) < 1.0 / 15;
    }
    EXPECT_TRUE(there) << s.object.position.raHours << "h " << s.object.position.raMinutes << "m "
                       << s.object.position.decDegrees << " " << s.object.position.decMinutes << "' sign "
                       << s.object.position.decSign;
    EXPECT_EQ(s.object.body, Body::None);

    // 40 30' N, 122 15' W, eight hours behind UT; 21:30:05 local is 05:30:05 UT the next day.
    s.clock.realTime = true;
    // A device date before the program's build year is never believed.
    const int year = ProgramBuildYear();
    s.clock.year = year;
    s.observer.latitude = (40 + 30.0 / 60) / 57.29577957855229;
    s.observer.longitude = (122 + 15.0 / 60) / 57.29577957855229;
    s.clock.gmtOffset = 8;
    p.clock.now = {year, 12, 18, 21, 30, 5};
    ReadSystemClock(p.app.platform.clock, p.app.state.clock, p.app.state.object);
    ASSERT_TRUE(IndiUpload(p.app, settings)) << (p.Messages().empty() ? "" : p.Messages()[0]);
    EXPECT_EQ(server.Value("Telescope Simulator.TIME_UTC.UTC").substr(0, 16), std::to_string(year) + "-12-19T05:30");

    s.observer.latitude = 0, s.observer.latitudeDegrees = 0, s.observer.longitudeDegrees = 0;
    ASSERT_TRUE(IndiDownload(p.app, settings));
    EXPECT_EQ(s.observer.latitudeDegrees, 40);
    EXPECT_NEAR(s.observer.latitudeMinutes, 30, 1e-3);
    EXPECT_EQ(s.observer.longitudeDegrees, 122);
    EXPECT_NEAR(s.observer.longitudeMinutes, 15, 1e-3);
    ASSERT_EQ(p.clock.clockSets.size(), 1u);
    EXPECT_EQ(p.clock.clockSets[0].day, 19);
    EXPECT_EQ(p.clock.clockSets[0].hour, 5);
    EXPECT_TRUE(p.Messages().empty());
    EXPECT_EQ(s.observer.heightMetres, 0);  // the upload sent ELEV 0: no height known

    // Another program tells the mount its height (INDI's ELEV, metres): the download carries it.
    ASSERT_TRUE(server.Set("Telescope Simulator.GEOGRAPHIC_COORD.LAT;LONG;ELEV=-0.2166667;281.4833333;2850"));
    ASSERT_TRUE(IndiDownload(p.app, settings));
    EXPECT_EQ(s.observer.latitudeDegrees, 0);
    EXPECT_EQ(s.observer.latitudeSignFlag, -1);
    EXPECT_EQ(s.observer.longitudeDegrees, 78);
    EXPECT_NEAR(s.observer.heightMetres, 2850, 1e-6);
}

// In precise mode the mount is sent the true place of date, which INDI's EOD coordinates are:
// ERFA's own observed place of the J2000 position (refraction off) at the program's instant and
// place, to the eight decimals the client writes; the simulator's position once it got there.
TEST_F(IndiActions, APreciseGoToSendsErfasApparentPlaceOfDate) {
    if (!IndiInstalled()) GTEST_SKIP() << kIndiMissing;
    IndiServer server({"indi_simulator_telescope"}, p.dir.str());
    ASSERT_TRUE(server.up());
    settings.server = "127.0.0.1:" + std::to_string(server.port());
    settings.device = "Telescope Simulator";

    constexpr double kRadPerDeg = ERFA_DPI / 180;
    s.clock.realTime = true;
    s.clock.gmtOffset = 0;
    s.observer.latitude = (40 + 30.0 / 60) * kRadPerDeg;
    s.observer.longitude = (122 + 15.0 / 60) * kRadPerDeg;  // west
    p.clock.now = {2026, 5, 7, 22, 0, 0};
    ReadSystemClock(p.app.platform.clock, p.app.state.clock, p.app.state.object);
    ComputeTimes(s);
    SetPrecisePositions(p.app.state, p.app.mainWindow, true);
    // Arcturus' J2000 place: 14h 15m 39.67s, +19 10' 56.7".
    const double raJ2000 = 14 + 15.0 / 60 + 39.67 / 3600, decJ2000 = 19 + 10.0 / 60 + 56.7 / 3600;
    s.object.position.raHours = 14, s.object.position.raMinutes = (raJ2000 - 14) * 60;
    s.object.position.decDegrees = 19, s.object.position.decMinutes = (decJ2000 - 19) * 60;
    s.object.position.decSign = 1;
    s.object.precessFromEpoch = 2000;
    s.object.source = ObjectSource::Found;
    PrecessCurrentObject(s);
    ASSERT_TRUE(GoTo()) << (p.Messages().empty() ? "" : p.Messages()[0]);

    // ERFA from UTC and UT1 - UTC chosen so that its UT1 and TT are the program's.
    const double ut1 = s.clock.julianDate;
    const double tt = ut1 + DeltaTSeconds(YearOfJulianDate(ut1)) / ERFA_DAYSEC;
    double tai1, tai2, utc1, utc2;
    // 1: a "dubious year" past ERFA's leap-second table, which holds nothing for it to add.
    ASSERT_EQ(eraTttai(tt, 0, &tai1, &tai2), 0);
    ASSERT_GE(eraTaiutc(tai1, tai2, &utc1, &utc2), 0);
    double aob, zob, hob, dob, rob, eo;
    ASSERT_GE(eraAtco13(raJ2000 * 15 * kRadPerDeg, decJ2000 * kRadPerDeg, 0, 0, 0, 0, utc1, utc2,
                        (ut1 - (utc1 + utc2)) * ERFA_DAYSEC, -s.observer.longitude, s.observer.latitude, 0, 0, 0, 0, 0,
                        0, 0, &aob, &zob, &hob, &dob, &rob, &eo),
              0);
    const double raOfDate = eraAnp(rob - eo), decOfDate = dob;
    auto arcsecFrom = [&](const std::string& property) {
        auto values = server.Get({property + ".RA", property + ".DEC"});
        const double ra = std::stod(values.at(property + ".RA")) * 15 * kRadPerDeg;
        const double dec = std::stod(values.at(property + ".DEC")) * kRadPerDeg;
        return eraSeps(ra, dec, raOfDate, decOfDate) / kRadPerDeg * 3600;
    };
    // Aberration and nutation put the place of date about 20' from J2000: not the record's place.
    EXPECT_GT(eraSeps(raJ2000 * 15 * kRadPerDeg, decJ2000 * kRadPerDeg, raOfDate, decOfDate) / kRadPerDeg * 60, 5);
    EXPECT_LT(arcsecFrom("Telescope Simulator.TARGET_EOD_COORD"), 0.001);
    // The simulator ends its slew within a few arcseconds of the target and tracks there.
    bool slewing = true;
    for (int i = 0; i < 60 && slewing; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        slewing = server.Value("Telescope Simulator.EQUATORIAL_EOD_COORD._STATE") == "Busy";
    }
    EXPECT_FALSE(slewing);
    EXPECT_LT(arcsecFrom("Telescope Simulator.EQUATORIAL_EOD_COORD"), 5);
}

// The simulator's own park file: the mount starts parked.
void StartParked(const std::string& home) {
    fs::create_directories(home + "/.indi");
    std::ofstream(home + "/.indi/ParkData.xml")
        << "<parkdata>\n    <device name=\"Telescope Simulator\">\n        <parkstatus>\ntrue\n        </parkstatus>\n"
           "        <parkposition>\n            <axis1position>\n-6.000000\n            </axis1position>\n"
           "            <axis2position>\n0.000000\n            </axis2position>\n        </parkposition>\n"
           "    </device>\n</parkdata>\n";
}

TEST_F(IndiActions, AParkedMountIsNoSuccess) {
    if (!IndiInstalled()) GTEST_SKIP() << kIndiMissing;
    StartParked(p.dir.str());
    IndiServer server({"indi_simulator_telescope"}, p.dir.str());
    ASSERT_TRUE(server.up());
    s.telescope.protocol = ScopeProtocol::Indi;
    s.telescope.indiServer = settings.server = "127.0.0.1:" + std::to_string(server.port());
    s.telescope.indiDevice = settings.device = "Telescope Simulator";
    // A target the Sun is far from, high enough for a script's GoTo.
    FillCalendarTables(s);
    FillSolarSystemTables(s);
    p.clock.now = {2026, 12, 18, 3, 0, 0};
    ReadSystemClock(p.app.platform.clock, p.app.state.clock, p.app.state.object);
    s.object.position.raHours = 5, s.object.position.raMinutes = 35, s.object.position.decDegrees = 22;
    s.object.source = ObjectSource::Found;
    s.object.apparentAltitude = 45;
    ASSERT_FALSE(CheckSunSafety(s).needsFilter);

    // A script: an error line naming the parked mount, exit code 2, the mount left parked.
    s.script.active = ParseCommandLine(s, "GOTO=1");
    s.script.commandIndex = 1;
    EXPECT_FALSE(ProcessScriptCommand(p.app, "GOTO=1"));
    EXPECT_EQ(s.script.exitCode, 2);
    const std::string log = p.dir.Read("NOCTALOG.TXT");
    EXPECT_NE(log.find("Command1: GOTO=1 Error: error processing Goto command: The INDI mount \"Telescope Simulator\" "
                       "is parked: unpark it before a GoTo\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Successful"), std::string::npos) << log;
    EXPECT_TRUE(p.Messages().empty());
    EXPECT_EQ(server.Value("Telescope Simulator.TELESCOPE_PARK.PARK"), "On");

    // The window offers to unpark: No leaves it parked and claims nothing.
    s.script.active = false;
    p.dialogs.messageAnswers = {MessageAnswer::No};
    EXPECT_FALSE(GoToCurrentObject(p.app));
    EXPECT_EQ(p.Messages(),
              std::vector<std::string>{"The INDI mount \"Telescope Simulator\" is parked. Unpark it and slew?"});
    EXPECT_EQ(server.Value("Telescope Simulator.TELESCOPE_PARK.PARK"), "On");

    // Yes unparks it and the slew starts.
    p.dialogs.messagesShown.clear();
    p.dialogs.messageAnswers = {MessageAnswer::Yes};
    EXPECT_TRUE(GoToCurrentObject(p.app)) << ::testing::PrintToString(p.Messages());
    EXPECT_EQ(p.Messages().size(), 1u);
    EXPECT_EQ(server.Value("Telescope Simulator.TELESCOPE_PARK.PARK"), "Off");
    EXPECT_EQ(server.Value("Telescope Simulator.EQUATORIAL_EOD_COORD._STATE"), "Busy");
}

TEST_F(IndiActions, TheMainWindowFollowsTheSlewFromTheCoordinatesState) {
    if (!IndiInstalled()) GTEST_SKIP() << kIndiMissing;
    IndiServer server({"indi_simulator_telescope"}, p.dir.str());
    ASSERT_TRUE(server.up());
    s.telescope.protocol = ScopeProtocol::Indi;
    s.telescope.indiServer = "127.0.0.1:" + std::to_string(server.port());
    s.telescope.indiDevice = "Telescope Simulator";
    FillCalendarTables(s);
    FillSolarSystemTables(s);
    p.clock.now = {2026, 12, 18, 3, 0, 0};
    ReadSystemClock(p.app.platform.clock, p.app.state.clock, p.app.state.object);
    s.object.name1 = "M 42";
    s.object.source = ObjectSource::Found;
    auto& note = p.app.mainWindow.generalNote.caption;
    auto watch = [&](int ticks) {
        for (int i = 0; i < ticks && s.slew.phase == SlewPhase::Slewing; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            WatchSlew(p.app);
        }
    };

    // To the target and on it.
    s.object.position = {5, 35, -5, 23, 1};
    OnGoTo(p.app);
    ASSERT_TRUE(p.Messages().empty()) << p.Messages()[0];
    EXPECT_EQ(note, "Telescope slewing to M 42 ...");
    WatchSlew(p.app);
    EXPECT_EQ(s.slew.phase, SlewPhase::Slewing) << note;
    watch(100);
    EXPECT_EQ(note, "Telescope on target: M 42");

    // Stopped on the way: the note does not claim the target.
    s.object.position = {17, 35, 40, 0, 1};
    OnGoTo(p.app);
    EXPECT_EQ(note, "Telescope slewing to M 42 ...");
    ASSERT_TRUE(server.Set("Telescope Simulator.TELESCOPE_ABORT_MOTION.ABORT=On"));
    watch(30);
    EXPECT_EQ(note, "Telescope stopped before reaching M 42");
    EXPECT_FALSE(p.app.comm.IsOpen(3));
}

TEST_F(IndiActions, ServerDownIsAMessageAndNoHang) {
    int port = FreeLoopbackPort();
    settings.server = "127.0.0.1:" + std::to_string(port);
    settings.waitMs = 1000;
    EXPECT_FALSE(GoTo());
    EXPECT_FALSE(ReadBack());
    const std::string expected =
        "Unable to reach the INDI server at 127.0.0.1:" + std::to_string(port) + ": Connection refused";
    EXPECT_EQ(p.Messages(), (std::vector<std::string>{expected, expected}));
    p.dialogs.messagesShown.clear();
    s.script.active = true;  // scripts get no boxes
    EXPECT_FALSE(GoTo());
    EXPECT_TRUE(p.Messages().empty());
}

}  // namespace
}  // namespace nocta::testing
