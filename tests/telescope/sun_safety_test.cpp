// A slew near the Sun by day asks for a solar filter first, or is refused in a script.
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cmath>

#include <gtest/gtest.h>

#include "actions/best_of.h"
#include "actions/clock_actions.h"
#include "actions/goto.h"
#include "actions/script_commands.h"
#include "actions/solar_system_list.h"
#include "actions/sun_safety.h"
#include "app/startup.h"
#include "kernel/scope_protocol.h"
#include "kernel/script_parsing.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/observer_place.h"
#include "state/script_run.h"
#include "state/solar_system.h"
#include "state/telescope_settings.h"
#include "state/transforms.h"
#include "telescope/sim_support.h"
#include "views/clock_view.h"

namespace nocta::testing {
namespace {

constexpr const char* kFilterQuestion =
    "Warning! Looking at the Sun is dangerous! Do you have a proper Solar Filter in Place ?";

TEST(SunSafety, AngularDistance) {
    EXPECT_NEAR(AngularDistanceDegrees(0, 0, 1, 0), 15, 1e-9);
    EXPECT_NEAR(AngularDistanceDegrees(6, 89, 18, 89), 2, 1e-9);    // across the pole
    EXPECT_NEAR(AngularDistanceDegrees(23.9, 0, 0.1, 0), 3, 1e-9);  // across 0 h
    EXPECT_NEAR(AngularDistanceDegrees(5, 20, 5, -20), 40, 1e-9);
    EXPECT_NEAR(AngularDistanceDegrees(3, 10, 3, 10), 0, 1e-9);
}

// A pseudo-terminal standing in for the telescope; what reached it.
struct Line {
    int master = -1;
    Line(SimApp& p) {
        int slave = -1;
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return;
        p.desktop.environment["NOCTA_COM1"] = ttyname(slave);
        close(slave);
        fcntl(master, F_SETFL, O_NONBLOCK);
    }
    ~Line() {
        if (master >= 0) close(master);
    }
    std::string Received() {
        usleep(50000);
        std::string bytes;
        char buffer[256];
        ssize_t n;
        while ((n = read(master, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
        return bytes;
    }
};

// Observer at 40.1° N, 74° W, computer clock on UT; body `body` as the current object at `hour` UT.
void Place(SimApp& p, int body, int year, int month, int day, int hour, int family = 4) {
    ProgramState& s = p.s;
    FillCalendarTables(s);
    FillSolarSystemTables(s);
    s.observer.latitude = (40 + 6.0 / 60) / 57.29577957855229;
    s.observer.latitudeDegrees = 40, s.observer.latitudeMinutes = 6;
    s.observer.longitude = 74 / 57.29577957855229;
    s.observer.longitudeDegrees = 74, s.observer.longitudeMinutes = 0;
    s.clock.gmtOffset = 0;
    s.telescope.protocol = static_cast<ScopeProtocol>(family);
    p.clock.now = {year, month, day, hour, 0, 0};
    ReadSystemClock(p.app.platform.clock, p.app.state.clock, p.app.state.object);
    ComputeTimes(s);
    ComputeBody(s, body);
    ComputeAltAz(s);
    s.object.source = ObjectSource::Found;
}

struct SunCase {
    const char* what;
    int body;
    int month, day, hour;  // 2026, UT
    bool refused;
};

const SunCase kCases[] = {
    {"Mercury 8 deg from the Sun, Sun 43 deg up", BodyNumber(Body::Mercury), 3, 3, 17, true},
    {"Mercury 7.7 deg from the Sun in twilight, Sun just set", BodyNumber(Body::Mercury), 3, 3, 23, false},
    {"Moon 19 deg from the Sun, Sun 21 deg up", BodyNumber(Body::Moon), 3, 17, 13, false},
};

TEST(SunSafety, ScriptGoToNearTheSunByDayIsRefused) {
    for (const SunCase& c : kCases) {
        SCOPED_TRACE(c.what);
        SimApp p;
        Line line(p);
        Place(p, c.body, 2026, c.month, c.day, c.hour);
        ASSERT_GE(p.s.object.apparentAltitude, 1);
        SunCheck check = CheckSunSafety(p.s);
        EXPECT_EQ(check.needsFilter, c.refused) << check.separationDegrees << " " << check.sunTrueAltitudeDegrees;

        p.s.script.active = ParseCommandLine(p.s, "GOTO=1");
        p.s.script.commandIndex = 1;
        EXPECT_EQ(ProcessScriptCommand(p.app, p.s.script.commands[1]), !c.refused);
        std::string log = p.dir.Read("NOCTALOG.TXT");
        std::string received = line.Received();
        if (c.refused) {
            EXPECT_EQ(p.s.script.exitCode, 2);
            EXPECT_NE(log.find("Command1: GOTO=1 Error: Object too close to the Sun - Goto refused\r\n"),
                      std::string::npos)
                << log;
            EXPECT_EQ(received, "");
        } else {
            EXPECT_NE(log.find("Command1: GOTO=1 Successful\r\n"), std::string::npos) << log;
            EXPECT_NE(received.find("#:MS#"), std::string::npos);
        }
        EXPECT_TRUE(p.dialogs.messagesShown.empty());
    }
}

TEST(SunSafety, GoToButtonAsksFirstInEveryFamily) {
    for (int family = 1; family <= 4; ++family) {
        for (const SunCase& c : kCases) {
            for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
                SCOPED_TRACE(std::string(c.what) + " family " + std::to_string(family) +
                             (answer == MessageAnswer::Yes ? " yes" : " no"));
                SimApp p;
                Line line(p);
                Place(p, c.body, 2026, c.month, c.day, c.hour, family);
                p.dialogs.messageAnswers = {answer};
                OnGoTo(p.app);
                std::vector<std::string> texts = p.Messages();
                bool asked = !texts.empty() && texts.front() == kFilterQuestion;
                EXPECT_EQ(asked, c.refused);
                if (asked) {
                    EXPECT_EQ(p.dialogs.messagesShown.front().buttons, MessageButtons::YesNoDefaultNo);
                }
                bool sent = !line.Received().empty();
                EXPECT_EQ(sent, !c.refused || answer == MessageAnswer::Yes);
            }
        }
    }
}

// Instants when the Sun's centre stands at a chosen true (geometric) altitude around sunrise and
// sunset, at the equator at the equinox and at 65 N in June (the Sun grazes the horizon there).
// From PyEphem: tools/reference/make_sun_limit_reference.py. The Sun is up, as at the displayed
// sunrise and sunset, while its centre is above -0.833 deg: -0.70 lies in the band where the
// refracted altitude reads below the horizon with the upper limb still up.
struct SunLimitCase {
    const char* what;
    double latitude, westLongitude;              // degrees
    int year, month, day, hour, minute, second;  // UT
    double trueAltitude;                         // of the Sun's centre, degrees
};

const SunLimitCase kSunLimitCases[] = {
    {"Quito rising, centre -0.45 deg", -0.2200, 78.5125, 2026, 3, 20, 11, 19, 42, -0.45},
    {"Quito rising, centre -0.70 deg", -0.2200, 78.5125, 2026, 3, 20, 11, 18, 42, -0.70},
    {"Quito rising, centre -0.95 deg", -0.2200, 78.5125, 2026, 3, 20, 11, 17, 42, -0.95},
    {"Quito setting, centre -0.45 deg", -0.2200, 78.5125, 2026, 3, 20, 23, 23, 8, -0.45},
    {"Quito setting, centre -0.70 deg", -0.2200, 78.5125, 2026, 3, 20, 23, 24, 8, -0.70},
    {"Quito setting, centre -0.95 deg", -0.2200, 78.5125, 2026, 3, 20, 23, 25, 8, -0.95},
    {"Oulu rising, centre -0.45 deg", 65.0117, -25.4650, 2026, 6, 10, 23, 41, 29, -0.45},
    {"Oulu rising, centre -0.70 deg", 65.0117, -25.4650, 2026, 6, 10, 23, 33, 58, -0.70},
    {"Oulu rising, centre -0.95 deg", 65.0117, -25.4650, 2026, 6, 10, 23, 25, 41, -0.95},
    {"Oulu setting, centre -0.45 deg", 65.0117, -25.4650, 2026, 6, 10, 20, 53, 39, -0.45},
    {"Oulu setting, centre -0.70 deg", 65.0117, -25.4650, 2026, 6, 10, 21, 1, 9, -0.70},
    {"Oulu setting, centre -0.95 deg", 65.0117, -25.4650, 2026, 6, 10, 21, 9, 27, -0.95},
};

TEST(SunSafety, TheSunIsUpWhileItsUpperLimbIsAboveTheHorizon) {
    for (const SunLimitCase& c : kSunLimitCases) {
        SCOPED_TRACE(c.what);
        SimApp p;
        ProgramState& s = p.s;
        FillCalendarTables(s);
        FillSolarSystemTables(s);
        auto place = [](double degrees, auto set) {
            double whole = std::trunc(degrees);
            set(whole, std::fabs(degrees - whole) * 60, degrees < 0);
        };
        place(c.latitude, [&](double d, double m, bool n) { SetObserverLatitude(s.observer, d, m, n); });
        place(c.westLongitude, [&](double d, double m, bool n) { SetObserverLongitude(s.observer, d, m, n); });
        s.clock.gmtOffset = 0;
        p.clock.now = {c.year, c.month, c.day, c.hour, c.minute, c.second};
        ReadSystemClock(p.app.platform.clock, p.app.state.clock, p.app.state.object);
        ComputeTimes(s);
        // The target: 10 deg east of the Sun along its parallel of declination.
        ComputeBody(s, BodyNumber(Body::Sun));
        double dec = std::fabs(s.object.position.decDegrees) + s.object.position.decMinutes / 60;
        if (s.object.position.decDegrees < 0 || s.object.position.decSign < 0) dec = -dec;
        double minutes = s.object.position.raMinutes + 10 / std::cos(dec / 57.29577957855229) * 4;
        s.object.body = Body::None;
        s.object.position.raMinutes = minutes;
        ComputeAltAz(s);
        s.object.source = ObjectSource::Found;

        const bool up = c.trueAltitude > -0.833;
        EXPECT_NEAR(SunTrueAltitudeNow(s), c.trueAltitude, 0.03);
        EXPECT_EQ(SunIsUp(s), up);  // Best of the Sky's warning
        SunCheck check = CheckSunSafety(s);
        EXPECT_NEAR(check.separationDegrees, 10, 0.05);
        EXPECT_EQ(check.needsFilter, up);
        p.dialogs.messageAnswers = {MessageAnswer::No};
        EXPECT_EQ(SunSafetyAllowsGoTo(p.s, p.dialogs), !up);  // the GoTo button
        EXPECT_EQ(p.Messages().size(), up ? 1u : 0u);
        s.script.active = true;
        EXPECT_EQ(SunSafetyAllowsGoTo(p.s, p.dialogs), !up);  // GOTO in a script
        EXPECT_EQ(p.Messages().size(), up ? 1u : 0u);
    }
}

TEST(SunSafety, BestOfTheSkySaysSoWhileTheSunIsUp) {
    for (int hour : {17, 3}) {  // Sun 43 deg up; night
        SimApp p;
        Place(p, BodyNumber(Body::Mercury), 2026, 3, 3, hour);
        p.s.files.catalogDir = p.s.files.appDir;
        OnBestOfTheSky(p.app);
        std::vector<std::string> texts = p.Messages();
        bool said = !texts.empty() && texts.front() == kSunUpBestOfMessage;
        EXPECT_EQ(said, hour == 17) << hour;
        p.s.script.active = true;
        p.dialogs.messagesShown.clear();
        OnBestOfTheSky(p.app);
        for (const auto& text : p.Messages()) EXPECT_NE(text, kSunUpBestOfMessage);
    }
}

}  // namespace
}  // namespace nocta::testing
