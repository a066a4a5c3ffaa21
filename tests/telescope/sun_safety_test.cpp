// A slew near the Sun by day asks for a solar filter first, or is refused in a script.
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "actions/best_of.h"
#include "actions/clock_actions.h"
#include "actions/goto.h"
#include "actions/script_commands.h"
#include "actions/solar_system_list.h"
#include "actions/sun_safety.h"
#include "app/startup.h"
#include "kernel/script_parsing.h"
#include "state/clock.h"
#include "state/solar_system.h"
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
    ReadSystemClock(p.app);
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
        EXPECT_EQ(check.needsFilter, c.refused) << check.separationDegrees << " " << check.sunAltitudeDegrees;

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
                    EXPECT_EQ(p.dialogs.messagesShown.front().buttons, MessageButtons::YesNo);
                }
                bool sent = !line.Received().empty();
                EXPECT_EQ(sent, !c.refused || answer == MessageAnswer::Yes);
            }
        }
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
