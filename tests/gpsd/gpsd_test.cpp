// GPS place and time through gpsd: its JSON reports read, and the whole
// download against a real gpsd that gpsfake feeds with receiver logs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "actions/clock_setting.h"
#include "actions/gps.h"
#include "actions/load_window.h"
#include "devices/gpsd_client.h"
#include "kernel/nmea.h"
#include "state/clock_state.h"
#include "state/comm_io.h"
#include "state/load_window_model.h"
#include "state/observer.h"
#include "support/background_process.h"
#include "telescope/sim_support.h"

namespace nocta::testing {
namespace {

using Strings = std::vector<std::string>;

TEST(GpsdReport, FixesAndWhatIsNotOne) {
    const std::string tpv = R"({"class":"TPV","device":"/dev/pts/1","mode":3,"time":"2026-12-18T20:35:10.000Z",)"
                            R"("ept":0.005,"lat":-33.868666667,"lon":-70.675,"alt":545.4,"speed":0.000})";
    GpsdFix fix;
    ASSERT_TRUE(ParseGpsdFix(tpv, fix));
    EXPECT_EQ(fix.mode, 3);
    EXPECT_DOUBLE_EQ(fix.latitude, -33.868666667);
    EXPECT_DOUBLE_EQ(fix.longitude, -70.675);
    EXPECT_EQ(fix.time, "2026-12-18T20:35:10.000Z");
    ASSERT_TRUE(fix.ellipsoidHeightMetres.has_value());  // an older gpsd's "alt" alone
    EXPECT_DOUBLE_EQ(*fix.ellipsoidHeightMetres, 545.4);
    EXPECT_EQ(RmcFromGpsdFix(fix), "$GPRMC,203510.000,A,3352.1200,S,07040.5000,W,,,181226,,");

    const char* notFixes[] = {
        R"({"class":"TPV","device":"/dev/pts/1","mode":1,"time":"2026-12-18T20:35:10.000Z"})",  // no fix
        R"({"class":"TPV","mode":2,"lat":48.1,"lon":11.5})",                                    // no time
        R"({"class":"TPV","mode":2,"time":"2026-12-18T20:35:10.000Z","lon":11.5})",             // no latitude
        R"({"class":"TPV","mode":3,"time":"2026-12-18 20:35:10","lat":48.1,"lon":11.5})",       // not ISO
        R"({"class":"TPV","mode":3,"time":"2026-12-18T20:35:10.000Z","lat":148.1,"lon":11.5})",
        R"({"class":"TPV","mode":3,"time":"2026-12-18T20:35:10.000Z","lat":4x8,"lon":11.5})",
        R"({"class":"SKY","mode":3,"time":"2026-12-18T20:35:10.000Z","lat":48.1,"lon":11.5})",
        "$GPRMC,203510.00,A,4807.0380,N,01131.0000,E,0.0,0.0,181226,,,A*6C",
        "",
    };
    for (const char* line : notFixes) EXPECT_FALSE(ParseGpsdFix(line, fix)) << line;
}

// The height above the WGS84 ellipsoid: gpsd's own "altHAE", else the height above mean sea level
// ("altMSL", or "alt" of gpsd before 3.20) with the geoid's separation when it is given.
TEST(GpsdReport, HeightAboveTheEllipsoid) {
    const std::string start = R"({"class":"TPV","device":"/dev/ttyACM0","time":"2026-12-18T20:35:10.000Z",)"
                              R"("lat":-0.216666667,"lon":-78.516666667,)";
    struct Case {
        const char* what;
        std::string rest;
        std::optional<double> height;
    };
    const Case cases[] = {
        {"gpsd 3.22 as it reports the GGA example",
         R"("mode":3,"altHAE":592.3000,"altMSL":545.4000,"alt":545.4000,"geoidSep":46.900})", 592.3},
        {"above mean sea level and the separation", R"("mode":3,"altMSL":2821.0,"geoidSep":29.0})", 2850.0},
        {"an older gpsd: alt and the separation", R"("mode":3,"alt":2821.0,"geoidSep":29.0})", 2850.0},
        {"below sea level", R"("mode":3,"altHAE":-411.6})", -411.6},
        {"a 2D fix has no height", R"("mode":2,"altHAE":592.3,"alt":545.4})", std::nullopt},
        {"a 3D fix without one", R"("mode":3,"speed":0.0})", std::nullopt},
        {"garbled", R"("mode":3,"altHAE":59x2.3})", std::nullopt},
        {"a balloon's", R"("mode":3,"altHAE":35000.0})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GpsdFix fix;
        ASSERT_TRUE(ParseGpsdFix(start + c.rest, fix));  // the place and time all the same
        ASSERT_EQ(fix.ellipsoidHeightMetres.has_value(), c.height.has_value());
        if (c.height) {
            EXPECT_NEAR(*fix.ellipsoidHeightMetres, *c.height, 1e-9);
        }
    }
}

TEST(GpsdReport, FixReadLikeAReceiversSentence) {
    TestApp t;
    const int year = ProgramBuildYear();  // older device dates are never believed
    t.s.clock.year = year;
    t.clock.now = {year, 12, 18, 12, 0, 0};
    GpsdFix fix{2, 48.1173, 11.516666667, std::to_string(year) + "-12-18T20:35:10Z", {}};
    ASSERT_TRUE(ParseRMC(t.app, RmcFromGpsdFix(fix)));
    EXPECT_EQ(t.s.observer.latitudeDegrees, 48);
    EXPECT_NEAR(t.s.observer.latitudeMinutes, 7.038, 1e-4);
    EXPECT_EQ(t.s.observer.longitudeDegrees, -11);
    EXPECT_NEAR(t.s.observer.longitudeMinutes, 31, 1e-4);
    ASSERT_EQ(t.clock.clockSets.size(), 1u);
    EXPECT_EQ(t.clock.clockSets[0].day, 18);
    EXPECT_EQ(t.clock.clockSets[0].hour, 20);
}

TEST(GpsdAddress, Mappings) {
    const std::pair<const char*, const char*> cases[] = {
        {"gpsd://", "tcp://localhost:2947"},
        {"gpsd://pi.local", "tcp://pi.local:2947"},
        {"gpsd://127.0.0.1:3000", "tcp://127.0.0.1:3000"},
        {"gpsd://[::1]:3000/", "tcp://[::1]:3000"},
        {"gpsd://host:0", ""},
        {"gpsd://host:x", ""},
        {"gpsd://a b", ""},
        {"tcp://host:2947", ""},
    };
    for (const auto& [mapping, address] : cases) EXPECT_EQ(GpsdTcpAddress(mapping), address) << mapping;
}

bool GpsfakeInstalled() { return access("/usr/bin/gpsfake", X_OK) == 0 && access("/usr/sbin/gpsd", X_OK) == 0; }

struct GpsdLoad : ::testing::Test {
    SimApp p;
    ProgramState& s = p.s;
    std::unique_ptr<BackgroundProcess> gpsfake;

    // gpsd on a loopback port, fed the log over and over.
    void StartGpsd(const std::string& log) {
        int port = FreeLoopbackPort();
        gpsfake = std::make_unique<BackgroundProcess>(
            std::vector<std::string>{"/usr/bin/gpsfake", "-q", "-c", "0.05", "-P", std::to_string(port),
                                     LogInBuildYear(log)},
            std::map<std::string, std::string>{{"TMPDIR", p.dir.str()}}, p.LogPath("gpsfake.log"));
        ASSERT_TRUE(WaitForListener(port, 10000)) << "gpsd did not start";
        Map("gpsd://127.0.0.1:" + std::to_string(port));
    }
    // The log's sentences moved to the build year (older device dates are never believed),
    // checksums made again; the computer's clock on the same day.
    std::string LogInBuildYear(const std::string& log) {
        std::ifstream in(std::string(NOCTA_TEST_DATA_DIR) + "/gpsd/" + log, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string digits = std::to_string(kYear % 100 + 100).substr(1);
        std::string out;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            end = end == std::string::npos ? text.size() : end + 1;
            std::string line = text.substr(at, end - at);
            at = end;
            std::size_t star = line.find('*');
            if (line.rfind("$GPRMC", 0) == 0 && star != std::string::npos) {
                std::size_t date = line.rfind(",181226,");
                if (date != std::string::npos) line.replace(date + 5, 2, digits);
                unsigned sum = 0;
                for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(line[i]);
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02X", sum);
                line.replace(star + 1, 2, hex);
            }
            out += line;
        }
        std::string path = p.LogPath(log);
        std::ofstream(path, std::ios::binary) << out;
        return path;
    }
    const int kYear = ProgramBuildYear();
    GpsdLoad() {
        s.clock.year = kYear;  // the century the clock shows
        p.clock.now = {kYear, 12, 18, 12, 0, 0};
    }
    void Map(const std::string& mapping) { p.desktop.environment["NOCTA_COM1"] = mapping; }
    double Load() {
        p.app.loadWindow.window.visible = true;
        auto start = std::chrono::steady_clock::now();
        OnLoadFromGps(p.app);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void TearDown() override { EXPECT_FALSE(p.app.comm.IsOpen(3)) << "the connection was left open"; }
};

TEST_F(GpsdLoad, PlaceAndTimeFromReplayedLogs) {
    if (!GpsfakeInstalled()) GTEST_SKIP() << "gpsd is not installed (Debian packages gpsd, gpsd-clients)";
    struct Case {
        const char* log;
        int latitude, longitude;  // the state's degrees: south and east negative
    };
    for (const Case& c : {Case{"fix_lf.log", 48, -11}, Case{"fix_crlf.log", -33, 70}}) {
        SCOPED_TRACE(c.log);
        StartGpsd(c.log);
        p.dialogs.messagesShown.clear();
        p.clock.clockSets.clear();
        s.observer.heightMetres = -1;
        Load();
        EXPECT_EQ(p.Messages(), Strings{"Successful GPS Reading. Location and Time have been set."});
        EXPECT_EQ(s.observer.latitudeDegrees, c.latitude);
        EXPECT_EQ(s.observer.longitudeDegrees, c.longitude);
        // gpsd's altHAE of the logs' GGA: 545.4 m above mean sea level, the geoid 46.9 m above the ellipsoid.
        EXPECT_NEAR(s.observer.heightMetres, 592.3, 1e-6);
        EXPECT_TRUE(s.observer.locationFromGps);
        ASSERT_EQ(p.clock.clockSets.size(), 1u);
        const UtDateTime& set = p.clock.clockSets[0];
        EXPECT_EQ((std::vector<int>{set.year, set.month, set.day, set.hour, set.minute}),
                  (std::vector<int>{kYear, 12, 18, 20, 35}));
        EXPECT_FALSE(p.app.loadWindow.window.visible);
        gpsfake.reset();
    }
}

// A fix from gpsd whose time the system refuses still gives the place, and says the time was not set.
TEST_F(GpsdLoad, RefusedClockIsToldNotClaimed) {
    if (!GpsfakeInstalled()) GTEST_SKIP() << "gpsd is not installed (Debian packages gpsd, gpsd-clients)";
    p.clock.allowClockSet = false;
    StartGpsd("fix_lf.log");
    Load();
    ASSERT_FALSE(p.Messages().empty());
    EXPECT_EQ(p.Messages().back(), "Successful GPS Reading. Location has been set; the time was not.");
    EXPECT_EQ(s.observer.latitudeDegrees, 48);
    EXPECT_TRUE(s.observer.locationFromGps);
}

TEST_F(GpsdLoad, NoFixEndsAfterTheSetWait) {
    if (!GpsfakeInstalled()) GTEST_SKIP() << "gpsd is not installed (Debian packages gpsd, gpsd-clients)";
    // Long enough for gpsfake to start feeding its log on a loaded machine (sanitizer builds).
    p.desktop.environment["NOCTA_GPSD_WAIT"] = "10";
    StartGpsd("nofix_crlf.log");
    double seconds = Load();
    ASSERT_EQ(p.Messages().size(), 1u);
    EXPECT_EQ(p.Messages()[0].rfind("No GPS fix from gpsd at gpsd://127.0.0.1:", 0), 0u) << p.Messages()[0];
    EXPECT_NE(p.Messages()[0].find(" within 10 seconds"), std::string::npos);
    // Whether gpsd has passed on a no-fix report by then depends on how fast gpsfake feeds it;
    // either way the status says the fix is still awaited.
    const std::string status = p.app.loadWindow.gpsStatusLabel.caption;
    EXPECT_TRUE(status == "Waiting for Valid Satellite Data Fix" || status.rfind("No answer from gpsd yet", 0) == 0)
        << status;
    EXPECT_GE(seconds, 10);
    EXPECT_LT(seconds, 20);
    EXPECT_TRUE(p.clock.clockSets.empty());
}

TEST_F(GpsdLoad, ServersThatAreNotGpsdOrGoAway) {
    p.desktop.environment["NOCTA_GPSD_WAIT"] = "1";
    int port = FreeLoopbackPort();
    Map("gpsd://127.0.0.1:" + std::to_string(port));
    Load();
    EXPECT_EQ(p.Messages(),
              Strings{"UNABLE TO OPEN COM 1\ngpsd://127.0.0.1:" + std::to_string(port) + ": Connection refused"});

    struct Case {
        const char* device;
        Strings options;
        const char* message;  // how the message starts
    };
    const Case cases[] = {
        {"meade", {"--silent"}, "No GPS fix from gpsd"},                                      // accepts, never answers
        {"gps", {"--interval", "0.02"}, "No GPS fix from gpsd"},                              // sends other things
        {"gps", {"--interval", "0.02", "--vanish-after", "3"}, "UNABLE TO READ FROM COM 1"},  // goes away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device + std::string(" ") + c.options[0]);
        Strings options = {"--tcp", "0"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        Simulator peer(c.device, options, p.LogPath("peer.log"));
        ASSERT_EQ(peer.path().rfind("tcp://", 0), 0u);
        Map("gpsd" + peer.path().substr(3));
        p.dialogs.messagesShown.clear();
        double seconds = Load();
        ASSERT_EQ(p.Messages().size(), 1u);
        EXPECT_EQ(p.Messages()[0].rfind(c.message, 0), 0u) << p.Messages()[0];
        EXPECT_LT(seconds, 10);  // a one-second wait, with room for a loaded machine
    }
    Map("gpsd://host:99999");
    p.dialogs.messagesShown.clear();
    Load();
    EXPECT_EQ(p.Messages(),
              Strings{"UNABLE TO OPEN COM 1\ngpsd://host:99999: Not an address of the form gpsd://HOST:PORT"});
}

}  // namespace
}  // namespace nocta::testing
