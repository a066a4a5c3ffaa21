// The SkyChart hand-off and the way back against the real KStars and Stellarium, each
// under its own X server (Xvfb, software OpenGL) with a private D-Bus session and a
// temporary HOME. What the program sends is read back over the same interface.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "actions/sky_chart.h"
#include "devices/planetarium.h"
#include "devices/program_files.h"
#include "kernel/angles.h"
#include "kernel/body.h"
#include "kernel/precession.h"
#include "platform/qt/qt_chart_links.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "support/background_process.h"
#include "support/fake_platform.h"
#include "support/qt_application.h"

namespace nocta {
namespace {

using testing::BackgroundProcess;
using testing::TempDir;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Lets Qt's events run for `ms` (the D-Bus and HTTP replies arrive through them).
void RunEvents(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

// The display Xvfb -displayfd chose: its line of digits. Its complaints about the displays other
// X servers hold come in the same log, before it.
std::string DisplayIn(const std::string& log) {
    // Whole lines only: a number still being written is not the display yet.
    std::istringstream lines(log.substr(0, log.rfind('\n') + 1));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) return ":" + line;
    return "";
}

// An X server and a session bus of the test's own, and a HOME in a temporary folder.
class Session {
public:
    Session() {
        home_ = root_.path() / "home";
        std::filesystem::create_directories(home_ / ".config");
        xvfb_ = std::make_unique<BackgroundProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
            std::map<std::string, std::string>{}, (root_.path() / "xvfb.log").string());
        bus_ = std::make_unique<BackgroundProcess>(
            std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--print-address=1"},
            std::map<std::string, std::string>{{"HOME", home_.string()}}, (root_.path() / "bus.log").string());
        for (int i = 0; i < 200 && (display_.empty() || busAddress_.empty()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (display_.empty()) display_ = DisplayIn(ReadFile(root_.path() / "xvfb.log"));
            std::string b = ReadFile(root_.path() / "bus.log");
            if (auto end = b.find('\n'); end != std::string::npos && busAddress_.empty())
                busAddress_ = b.substr(0, end);
        }
        // This process talks to that bus, and looks for kstarsrc in that HOME.
        setenv("DBUS_SESSION_BUS_ADDRESS", busAddress_.c_str(), 1);
        setenv("HOME", home_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        testing::EnsureApplication();
    }
    bool Ready() const { return !display_.empty() && !busAddress_.empty(); }
    const std::filesystem::path& Home() const { return home_; }
    const std::filesystem::path& Root() const { return root_.path(); }
    // The programs' output, for a failure's message.
    std::string Logs() const {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(root_.path()))
            if (entry.path().extension() == ".log") {
                std::string text = ReadFile(entry.path());
                if (text.size() > 3000) text = "..." + text.substr(text.size() - 3000);
                all += "--- " + entry.path().filename().string() + "\n" + text + "\n";
            }
        return all;
    }
    std::map<std::string, std::string> ProgramEnvironment() const {
        return {{"HOME", home_.string()},       {"DISPLAY", display_},      {"DBUS_SESSION_BUS_ADDRESS", busAddress_},
                {"LIBGL_ALWAYS_SOFTWARE", "1"}, {"QT_QPA_PLATFORM", "xcb"}, {"XDG_CONFIG_HOME", ""},
                {"XDG_DATA_HOME", ""},          {"XDG_RUNTIME_DIR", ""}};
    }

private:
    TempDir root_;
    std::filesystem::path home_;
    std::unique_ptr<BackgroundProcess> xvfb_, bus_;
    std::string display_, busAddress_;
};

// Starts what the program asks to start, for real, in the session; remembers it to stop it.
class SpawningDesktop : public testing::FakeDesktop {
public:
    explicit SpawningDesktop(const Session& session) : session_(session) {}
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDirectory) override {
        FakeDesktop::StartProgram(program, arguments, workingDirectory);
        std::vector<std::string> command = {program};
        command.insert(command.end(), arguments.begin(), arguments.end());
        auto name = std::filesystem::path(program).filename().string();
        children.push_back(std::make_unique<BackgroundProcess>(command, session_.ProgramEnvironment(),
                                                               (session_.Root() / (name + ".log")).string()));
        return children.back()->Started();
    }
    std::vector<std::unique_ptr<BackgroundProcess>> children;

private:
    const Session& session_;
};

class RealEvents : public EventPump {
public:
    void DoEvents() override { QCoreApplication::processEvents(); }
    void Sleep(int milliseconds) override { RunEvents(milliseconds); }
};

// The program's state on a real chart link, its desktop starting real programs.
struct ChartApp {
    explicit ChartApp(const Session& session, const std::string& choice) : desktop(session) {
        desktop.environment = {{"PATH", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"},
                               {"HOME", session.Home().string()},
                               {"NOCTA_SKYCHART", choice}};
        app.chartLinks = &links;
        app.state.files.appDir = session.Root().string();
    }
    testing::FakeClock clock;
    testing::FakeDialogs dialogs;
    SpawningDesktop desktop;
    RealEvents events;
    testing::FakeTimer timer;
    testing::FakeColours colours;
    Platform platform{clock, dialogs, desktop, events, timer, colours};
    App app{platform};
    QtChartLinks links;
};

// One hand-over: an object (position of date), a place and an instant.
struct Case {
    const char* what;
    Body body;
    const char* magnitude;
    double raHours, decDegrees;           // of date
    double latitude, longitudeEast;       // degrees
    double julianDay, standardZoneHours;  // UT; local standard time minus UT
    double field;                         // what the field table gives
};
// M 31 and the Moon (its place of date at that instant) from New Jersey, 47 Tucanae from Sydney.
const Case kCases[] = {
    {"M 31", Body::None, "3.44", 0.73713, 41.4216, 40.2117, -74.0083, 2461168.59424, -5, 40},
    {"Moon", Body::Moon, "-11", 20.0928, -24.1183, 40.2117, -74.0083, 2461168.59424, -5, 70},
    {"47 Tuc", Body::None, "4.9", 0.42050, -71.9650, -33.8688, 151.2093, 2461260.40000, 10, 40},
};

void ShowCase(ProgramState& s, const Case& c) {
    s.object.body = c.body;
    s.object.magnitudeText = c.magnitude;
    double ra = c.raHours, dec = std::fabs(c.decDegrees);
    s.object.position.raHours = std::floor(ra);
    s.object.position.raMinutes = (ra - std::floor(ra)) * 60;
    s.object.position.decDegrees = std::copysign(std::floor(dec), c.decDegrees);
    s.object.position.decMinutes = (dec - std::floor(dec)) * 60;
    s.object.position.decSign = 1;
    s.observer.latitude = c.latitude / kDegreesPerRadian;
    s.observer.longitude = -c.longitudeEast / kDegreesPerRadian;
    s.clock.julianDate = c.julianDay;
    s.clock.standardGmtOffset = -c.standardZoneHours;
    s.clock.epochOfDate = 2026 + (c.julianDay > 2461222.5 ? 1 : 0);
    s.files.homeFileName = "NOCTA.HOM";
}

// Angular distance in arcminutes.
double Arcminutes(double ra1, double dec1, double ra2, double dec2) {
    double k = kPi / 180;
    double a = std::sin(dec1 * k) * std::sin(dec2 * k) +
               std::cos(dec1 * k) * std::cos(dec2 * k) * std::cos((ra1 - ra2) * 15 * k);
    return std::acos(std::min(1.0, a)) / k * 60;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

bool Installed(const char* program) {
    return !FindOnPath(std::getenv("PATH") ? std::getenv("PATH") : "", program).empty();
}

void ExpectMatches(const ChartView& view, const ChartPointing& sent, bool j2000, double secondsSinceSent,
                   double timeResolutionDays) {
    double ra = j2000 ? sent.raJ2000Hours : sent.raHours, dec = j2000 ? sent.decJ2000Degrees : sent.decDegrees;
    EXPECT_LT(Arcminutes(view.raHours, view.decDegrees, ra, dec), 1.0)
        << "centre " << view.raHours << " h " << view.decDegrees << " deg, sent " << ra << " h " << dec << " deg";
    EXPECT_NEAR(view.latitudeDegrees, sent.latitudeDegrees, 1e-3);
    EXPECT_NEAR(view.longitudeDegrees, sent.longitudeDegrees, 1e-3);
    // The chart's clock runs on from the instant handed over.
    EXPECT_GE(view.julianDayUt, sent.julianDayUt - timeResolutionDays - 2.0 / 86400);
    EXPECT_LE(view.julianDayUt, sent.julianDayUt + (secondsSinceSent + 2) / 86400 + timeResolutionDays);
    EXPECT_NEAR(view.fieldDegrees, sent.fieldDegrees, 0.5);
}

TEST(KStarsChart, HandsOverReadsBackAndGivesTheCentredObjectBack) {
    if (!Installed("kstars")) GTEST_SKIP() << "KSTARS IS NOT INSTALLED: the test command installs it (scripts/dev.sh)";
    Session session;
    ASSERT_TRUE(session.Ready()) << "Xvfb or dbus-daemon did not start";
    // A first start would open KStars's set-up wizard over the chart.
    std::ofstream(session.Home() / ".config" / "kstarsrc")
        << "[General]\nRunStartupWizard=false\nKStarsFirstRun=false\n";
    ChartApp t(session, "kstars");
    auto& s = t.app.state;
    // A first start builds KStars's object database: minutes on a busy machine.
    s.files.chartStartWaitMs = 400000;
    ASSERT_TRUE(LookUpSkyChart(t.app.platform.desktop, t.app.state.files));
    EXPECT_EQ(s.files.kstarsConfigFile, (session.Home() / ".config" / "kstarsrc").string());
    EXPECT_FALSE(t.links.BusNameOwned(kKStarsService));

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ShowCase(s, c);
        ChartPointing sent = SkyChartPointing(s);
        EXPECT_EQ(sent.fieldDegrees, c.field);
        auto start = std::chrono::steady_clock::now();
        OnSkyChart(t.app);  // the first starts KStars, the others find it running
        ASSERT_TRUE(t.dialogs.messagesShown.empty()) << t.dialogs.messagesShown.front().text << session.Logs();
        RunEvents(3000);  // the slew to the new centre
        std::string error;
        auto view = ReadKStars(t.links, s.files.kstarsConfigFile, error);
        ASSERT_TRUE(view) << error << "\n" << ReadFile(s.files.kstarsConfigFile) << session.Logs();
        // KStars gives its time to a thousandth of a day.
        ExpectMatches(*view, sent, false, Seconds(start), 0.0006);
    }
    ASSERT_EQ(t.desktop.children.size(), 1u);  // started once, then used as it ran

    // The way back: the user centres an object in KStars; it becomes the current object.
    BusReply looked =
        t.links.CallBus(kKStarsService, kKStarsPath, kKStarsInterface, {"lookTowards", {std::string("M 33")}}, 5000);
    ASSERT_TRUE(looked.ok) << looked.error;
    RunEvents(1000);
    std::string why;
    EXPECT_TRUE(SkyChartCanHandBack(s, why));
    ASSERT_TRUE(LoadFromSkyChart(t.app)) << t.dialogs.messagesShown.back().text;
    EXPECT_EQ(s.object.name1, "M 33");
    EXPECT_EQ(s.object.body, Body::None);
    EXPECT_EQ(s.object.source, ObjectSource::Found);
    EXPECT_NE(s.object.magnitudeText, "99");
    std::string error;
    auto m33 = KStarsObject(t.links, "M 33", error);
    ASSERT_TRUE(m33) << error;
    EXPECT_EQ(s.object.magnitudeText, m33->magnitudeText);
    // The J2000 place brought to the date lands where KStars puts M 33 of date.
    BusReply info = t.links.CallBus(kKStarsService, kKStarsPath, kKStarsInterface,
                                    {"getObjectPositionInfo", {std::string("M 33")}}, 5000);
    auto raNow = NumberOfText(XmlElementText(info.value, "RA_Degrees").value_or(""));
    auto decNow = NumberOfText(XmlElementText(info.value, "Dec_Degrees").value_or(""));
    ASSERT_TRUE(raNow && decNow);
    double ra = s.object.position.raHours + s.object.position.raMinutes / 60;
    double dec = s.object.position.decDegrees + s.object.position.decMinutes / 60;
    EXPECT_LT(Arcminutes(ra, dec, *raNow / 15, *decNow), 1.0);

    // KStars stopped in its tracks: the hand-off gives up after its wait, with a message.
    kill(t.desktop.children.front()->Pid(), SIGSTOP);
    auto start = std::chrono::steady_clock::now();
    OnSkyChart(t.app);
    double waited = Seconds(start);
    kill(t.desktop.children.front()->Pid(), SIGCONT);
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown.back().text, KStarsSilentMessage(kKStarsCallMs / 1000));
    EXPECT_LT(waited, 30);
}

// Stellarium's own settings with the Remote Control plugin loaded and its server on `port`.
void EnableRemoteControl(const std::filesystem::path& home, int port) {
    std::string config = ReadFile("/usr/share/stellarium/data/default_cfg.ini");
    std::filesystem::create_directories(home / ".stellarium");
    std::ofstream(home / ".stellarium" / "config.ini")
        << config << "\n[plugins_load_at_startup]\nRemoteControl = true\n\n[RemoteControl]\nautostart = true\n"
        << "enabled = true\nport = " << port << "\nuse_password = false\n";
}

TEST(StellariumChart, StartsWithTheObjectHandsOverReadsBackAndGivesTheSelectionBack) {
    if (!Installed("stellarium"))
        GTEST_SKIP() << "STELLARIUM IS NOT INSTALLED: the test command installs it (scripts/dev.sh)";
    Session session;
    ASSERT_TRUE(session.Ready()) << "Xvfb or dbus-daemon did not start";
    int port = testing::FreeLoopbackPort();
    EnableRemoteControl(session.Home(), port);
    ChartApp t(session, "stellarium");
    auto& s = t.app.state;
    s.files.chartStartWaitMs = 400000;
    s.files.stellariumPort = port;
    ASSERT_TRUE(LookUpSkyChart(t.app.platform.desktop, t.app.state.files));
    std::string why;
    EXPECT_TRUE(SkyChartCanHandBack(s, why));

    bool first = true;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ShowCase(s, c);
        ChartPointing sent = SkyChartPointing(s);
        auto start = std::chrono::steady_clock::now();
        OnSkyChart(t.app);
        ASSERT_TRUE(t.dialogs.messagesShown.empty()) << t.dialogs.messagesShown.front().text << session.Logs();
        if (first) {
            // Started with a start-up script: it carries the chart, the plugin only reads it here.
            ASSERT_EQ(t.desktop.started.size(), 1u);
            EXPECT_EQ(t.desktop.started[0].arguments.at(0), "--startup-script");
            bool refused = false;
            bool answered = false;
            for (int i = 0; i < 600 && !answered; ++i) {
                answered = StellariumAnswers(t.links, port, refused);
                if (!answered) RunEvents(500);
            }
            ASSERT_TRUE(answered) << "Stellarium's plugin did not answer within five minutes";
            RunEvents(3000);  // the script runs once the program is up
            first = false;
        } else {
            RunEvents(1500);
        }
        std::string error;
        auto view = ReadStellarium(t.links, port, error);
        ASSERT_TRUE(view) << error;
        EXPECT_EQ(view->placeName, "NOCTA.HOM");
        ExpectMatches(*view, sent, true, Seconds(start), 0);
    }
    EXPECT_EQ(t.desktop.children.size(), 1u);

    // The way back: the user selects an object in Stellarium.
    ChartObject none;
    ChartResult nothing = StellariumSelectedObject(t.links, port, none);
    EXPECT_FALSE(nothing.ok);
    EXPECT_EQ(nothing.message, "Nothing is selected in Stellarium: click an object there first.");
    HttpReply selected = t.links.HttpPost(port, "/api/scripts/direct",
                                          "code=" + FormEncode("core.selectObjectByName(\"M33\", true);"), 5000);
    ASSERT_EQ(selected.status, 200) << selected.body;
    HttpReply info;
    for (int i = 0; i < 40; ++i) {
        RunEvents(250);
        info = t.links.HttpGet(port, "/api/objects/info?format=json", 5000);
        if (info.status == 200) break;
    }
    ASSERT_EQ(info.status, 200) << info.body;
    ASSERT_TRUE(LoadFromSkyChart(t.app)) << t.dialogs.messagesShown.back().text;
    EXPECT_FALSE(s.object.name1.empty());
    EXPECT_NE(s.object.magnitudeText, "99");
    auto raNow = NumberOfText(JsonValueAt(info.body, {"ra"}).value_or(""));
    auto decNow = NumberOfText(JsonValueAt(info.body, {"dec"}).value_or(""));
    ASSERT_TRUE(raNow && decNow);
    double ra = s.object.position.raHours + s.object.position.raMinutes / 60;
    double dec = s.object.position.decDegrees + s.object.position.decMinutes / 60;
    EXPECT_LT(Arcminutes(ra, dec, *raNow / 15, *decNow), 1.0);

    // A port where the plugin does not listen while Stellarium runs: the message says how to enable it.
    s.files.stellariumPort = testing::FreeLoopbackPort();
    EXPECT_FALSE(LoadFromSkyChart(t.app));
    EXPECT_EQ(t.dialogs.messagesShown.back().text, StellariumPluginMessage(s.files.stellariumPort));
    OnSkyChart(t.app);
    EXPECT_EQ(t.dialogs.messagesShown.back().text, StellariumPluginMessage(s.files.stellariumPort));
    EXPECT_EQ(t.desktop.children.size(), 1u);  // no second Stellarium beside the first
}

}  // namespace
}  // namespace nocta
