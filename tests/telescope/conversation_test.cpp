// Every conversation end to end: the program's code on real pseudo-terminals,
// the device simulators at the far end.
#include <pty.h>

#include <functional>

#include <gtest/gtest.h>

#include "actions/clock_actions.h"
#include "actions/clock_setting.h"
#include "actions/entry_window.h"
#include "actions/goto.h"
#include "actions/gps.h"
#include "actions/load_window.h"
#include "actions/location_exchange.h"
#include "actions/readback.h"
#include "actions/slew_watch.h"
#include "actions/telescope_window.h"
#include "kernel/nmea.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/comm_io.h"
#include "state/current_object.h"
#include "state/entry_target.h"
#include "state/entry_window_model.h"
#include "state/files_state.h"
#include "state/load_window_model.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/script_run.h"
#include "state/solar_system.h"
#include "state/telescope_settings.h"
#include "state/telescope_window_model.h"
#include "telescope/sim_support.h"
#include "views/clock_view.h"

namespace nocta::testing {
namespace {

using Strings = std::vector<std::string>;

// Device dates in the year the program was built (older ones are never believed).
const int kYear = ProgramBuildYear();
std::string YearDigits(int year) { return std::to_string(year % 100 + 100).substr(1); }
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool Contains(const Strings& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

struct Conversation : ::testing::Test {
    SimApp p;
    ProgramState& s = p.s;
    std::unique_ptr<Simulator> sim;

    void Start(const std::string& device, Strings options = {}) {
        sim = std::make_unique<Simulator>(device, options, p.LogPath("sim.log"));
        ASSERT_FALSE(sim->path().empty()) << "simulator did not start";
        p.Connect(*sim);
    }
    void SetLocalTime(int year, int month, int day, int hour, int minute, int second) {
        p.clock.now = {year, month, day, hour, minute, second};
        ReadSystemClock(p.app.platform.clock, p.app.state.clock, p.app.state.object);
    }
    void TearDown() override { EXPECT_FALSE(p.app.comm.IsOpen(3)) << "a conversation left the port open"; }
};

// ---- GoTo ----

TEST_F(Conversation, GoToSendsEachFamilysBytesWithItsLineSettings) {
    for (const FamilyGoTo& c : FamilyGoTos()) {
        SCOPED_TRACE(c.device);
        Start(c.device);
        ExpectGoToSends(p, *sim, c);
        EXPECT_EQ(sim->Settings(), Strings{c.settings});
        sim.reset();
        std::filesystem::remove(p.LogPath("sim.log"));
    }
}

TEST_F(Conversation, GoToOpenFailure) {
    p.desktop.environment["NOCTA_COM1"] = p.LogPath("no-such-device");
    s.telescope.protocol = ScopeProtocol::Meade;
    EXPECT_FALSE(GoToCurrentObject(p.app));
    // A real refusal of the system: the device that is not there, and what to look at.
    EXPECT_EQ(p.Messages(), Strings{"UNABLE TO OPEN COM 1\n" + p.LogPath("no-such-device") +
                                    ": no such device \u2014 is the adapter plugged in?"});
    p.dialogs.messagesShown.clear();
    s.script.active = true;
    EXPECT_FALSE(GoToCurrentObject(p.app));
    EXPECT_TRUE(p.Messages().empty());
}

TEST_F(Conversation, GoToWriteFailureEndsWithoutTheKeyReminder) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    p.desktop.environment["NOCTA_COM1"] = ttyname(slave);
    close(slave);
    // The cable comes out between the open and the command.
    p.events.onSleep = [&master] {
        if (master >= 0) close(master);
        master = -1;
    };
    s.telescope.protocol = ScopeProtocol::CelestronClassicSmall;
    EXPECT_FALSE(GoToCurrentObject(p.app));
    EXPECT_EQ(p.Messages(), Strings{"UNABLE TO WRITE TO COM 1"});
}

// The LX200 answers ":MS#" with "0" when it slews, or with a digit and a message when the
// object is out of its reach: the window shows that message, a script's GOTO fails with it,
// and a mount that answers nothing is taken as slewing, as it always was. A target it calls
// invalid ("0" to ":Sr" or ":Sd") stops the slew there: ":MS#" would slew to the old target.
TEST_F(Conversation, MeadeGoToReadsTheSlewAnswer) {
    struct Case {
        Strings options;
        bool sent;
        const char* message;
        std::string bytes = "#:Sr 03:00.0##:Sd +45*00##:MS#";
    };
    const Case cases[] = {
        {{}, true, ""},
        {{"--slew-answer", "1Object Below Horizon#"}, false, "The telescope refused the slew: Object Below Horizon"},
        {{"--slew-answer", "2Object Below Higher#"}, false, "The telescope refused the slew: Object Below Higher"},
        {{"--refuse", "Sr"}, false, "The telescope refused the slew: Right ascension not accepted", "#:Sr 03:00.0#"},
        {{"--refuse", "Sd"},
         false,
         "The telescope refused the slew: Declination not accepted",
         "#:Sr 03:00.0##:Sd +45*00#"},
        {{"--silent"}, true, ""},
    };
    for (const Case& c : cases) {
        const std::string& bytes = c.bytes;
        SCOPED_TRACE(c.options.empty() ? "accepted" : c.options.back());
        for (bool script : {false, true}) {
            Start("meade", c.options);
            s.telescope.protocol = ScopeProtocol::Meade;
            s.object.position = {3, 0, 45, 0, 1};
            s.script.active = script;
            p.dialogs.messagesShown.clear();
            std::string failure;
            EXPECT_EQ(GoToCurrentObject(p.app, &failure), c.sent);
            EXPECT_EQ(failure, c.message);
            Strings shown;
            if (!script && !c.sent) shown = {c.message};
            EXPECT_EQ(p.Messages(), shown);
            sim->WaitForReceived(bytes.size());
            EXPECT_EQ(sim->Received(), bytes) << "every byte sent as for any slew";
            EXPECT_FALSE(p.app.comm.IsOpen(3));
            sim.reset();
            std::filesystem::remove(p.LogPath("sim.log"));
        }
    }
    // From the GoTo button: a refused slew is not watched.
    FillCalendarTables(s);
    FillSolarSystemTables(s);
    SetLocalTime(2026, 12, 18, 21, 0, 0);
    Start("meade", {"--slew-answer", "1Object Below Horizon#"});
    s.script.active = false;
    s.object.source = ObjectSource::Found;
    p.dialogs.messagesShown.clear();
    OnGoTo(p.app);
    EXPECT_EQ(p.Messages(), Strings{"The telescope refused the slew: Object Below Horizon"});
    EXPECT_EQ(s.slew.phase, SlewPhase::None);
    EXPECT_EQ(p.app.mainWindow.generalNote.caption.find("Telescope slewing"), std::string::npos);
}

TEST_F(Conversation, GoToButtonGuardsPortAndSun) {
    Start("meade");
    s.telescope.protocol = ScopeProtocol::Meade;
    s.telescope.comPort = 0;
    OnGoTo(p.app);
    EXPECT_EQ(p.Messages(), Strings{"No Com Port selected - Click 'Scope' Button and make selection!"});
    s.telescope.comPort = 1;
    s.object.body = Body::Sun;
    p.dialogs.messagesShown.clear();
    p.dialogs.messageAnswers = {MessageAnswer::No};
    OnGoTo(p.app);
    ASSERT_EQ(p.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(p.dialogs.messagesShown[0].buttons, MessageButtons::YesNoDefaultNo);
    p.events.Sleep(100);
    EXPECT_EQ(sim->Received(), "");  // no filter: nothing sent
    p.dialogs.messageAnswers = {MessageAnswer::Yes};
    OnGoTo(p.app);
    sim->WaitForReceived(30);
    EXPECT_EQ(sim->Received().substr(0, 5), "#:Sr ");
}

// ---- The slew in the main window ----

TEST_F(Conversation, TheMainWindowSaysWhileTheTelescopeSlewsAndWhenItIsOnTarget) {
    struct Case {
        const char* device;
        ScopeProtocol family;
        double raHours, raMinutes, decDegrees;  // 3 degrees of RA from where the simulator points
        bool tells;
    };
    const Case cases[] = {
        {"meade", ScopeProtocol::Meade, 5, 46.5, 22, true},
        {"celestron", ScopeProtocol::Celestron, 6, 12, 45, true},
        {"nexstar2", ScopeProtocol::CelestronClassic, 6, 12, 45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Start(c.device, {"--slew-rate", "1"});
        s.telescope.protocol = c.family;
        FillCalendarTables(s);
        FillSolarSystemTables(s);
        SetLocalTime(2026, 12, 18, 21, 0, 0);  // the Sun far below
        s.object.name1 = "M 31        ";
        s.object.position = {c.raHours, c.raMinutes, c.decDegrees, 1, 1};
        s.object.source = ObjectSource::Found;
        p.app.mainWindow.generalNote.caption.clear();
        OnGoTo(p.app);
        ASSERT_TRUE(p.Messages().empty()) << p.Messages()[0];
        auto& note = p.app.mainWindow.generalNote.caption;
        if (!c.tells) {
            EXPECT_EQ(note, "");
            p.events.Sleep(300);  // the GoTo's bytes are in
            const std::size_t sent = sim->Received().size();
            WatchSlew(p.app);
            p.events.Sleep(200);
            EXPECT_EQ(sim->Received().size(), sent) << "nothing asked of a telescope that cannot tell";
            sim.reset();
            continue;
        }
        EXPECT_EQ(note, "Telescope slewing to M 31 ...");
        bool sawSlewing = false;
        for (int tick = 0; tick < 60 && s.slew.phase == SlewPhase::Slewing; ++tick) {
            p.events.Sleep(300);
            WatchSlew(p.app);
            sawSlewing = sawSlewing || (s.slew.phase == SlewPhase::Slewing && s.slew.sawSlewing);
        }
        EXPECT_TRUE(sawSlewing) << "the telescope reported the slew under way";
        EXPECT_EQ(note, "Telescope on target: M 31");
        EXPECT_FALSE(p.app.comm.IsOpen(3));
        const std::size_t asked = sim->Received().size();
        WatchSlew(p.app);  // over: nothing more asked
        p.events.Sleep(100);
        EXPECT_EQ(sim->Received().size(), asked);
        sim.reset();
    }
}

// ---- Read-back ----

TEST_F(Conversation, MeadeReadBackLowAndHighPrecision) {
    for (bool high : {false, true}) {
        SCOPED_TRACE(high ? "high precision" : "low precision");
        Strings options = {"--ra=05:34.5", "--dec=-05*23", "--ra-hp=05:34:30", "--dec-hp=-05*23:30"};
        if (high) options.push_back("--high-precision");
        Start("meade", options);
        s.entry.object = true;
        s.object.body = Body::Mars;
        ASSERT_TRUE(MeadeLoad(p.app));
        EXPECT_EQ(s.object.body, Body::None);
        EXPECT_EQ(s.object.position.raHours, 5);
        EXPECT_DOUBLE_EQ(s.object.position.raMinutes, 34.5);
        EXPECT_EQ(s.object.position.decDegrees, -5);
        EXPECT_DOUBLE_EQ(s.object.position.decMinutes, high ? 23.5 : 23);
        EXPECT_EQ(s.object.position.decSign, 1);
        EXPECT_EQ(sim->Received(), "#:GR##:GD#");
        EXPECT_EQ(sim->Settings(), Strings{"9600 8N1"});
        EXPECT_EQ(p.app.entryWindow.progressLabel.caption, "Waiting for Scope Declination.");
        sim.reset();
        std::filesystem::remove(p.LogPath("sim.log"));
    }
}

TEST_F(Conversation, MeadeReadBackBadRepliesChangeNothing) {
    for (const char* spoil : {"--garbage", "--nul"}) {
        SCOPED_TRACE(spoil);
        Start("meade", {spoil});
        s.entry.object = true;
        s.object.position.raHours = 7;
        EXPECT_FALSE(MeadeLoad(p.app));
        EXPECT_EQ(s.object.position.raHours, 7);
        EXPECT_EQ(p.Messages(), Strings{"Invalid Scope Response"});
        p.dialogs.messagesShown.clear();
        sim.reset();
    }
}

TEST_F(Conversation, UnansweredReadBackEndsWhenTheWindowCloses) {
    Start("meade", {"--silent"});
    s.entry.object = true;
    p.events.onPump = [this] {
        if (p.events.pumped == 40) OnEntryWindowClose(p.app);
    };
    EXPECT_FALSE(MeadeLoad(p.app));
    EXPECT_FALSE(s.entry.object);
    EXPECT_TRUE(p.Messages().empty());       // the write failure is not shown once the window is gone
    EXPECT_GE(sim->Received().size(), 10u);  // it asked again and again meanwhile
}

TEST_F(Conversation, SilentTelescopeReadBackGivesUpWithTheNoAnswerMessage) {
    struct Case {
        const char* device;
        bool (*load)(App&);
        const char* question;
    };
    const Case cases[] = {{"meade", MeadeLoad, "#:GR#"}, {"celestron", CelestronLoad, "J"}};
    p.app.comm.timeouts.answerWaitMs = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Start(c.device, {"--silent"});
        s.entry.object = true;
        s.object.position.raHours = 7;
        p.dialogs.messagesShown.clear();
        EXPECT_FALSE(c.load(p.app));
        EXPECT_EQ(p.Messages(),
                  Strings{"No answer from the telescope on COM 1 within 0.6 seconds. Verify Connection."});
        EXPECT_FALSE(p.app.comm.IsOpen(3));
        EXPECT_EQ(s.object.position.raHours, 7);  // nothing stored
        // It kept asking until the wait was over (both simulators log to the same file).
        const std::string asked = sim->Received();
        int times = 0;
        for (auto at = asked.find(c.question); at != std::string::npos; at = asked.find(c.question, at + 1)) ++times;
        EXPECT_GE(times, 2) << asked;
    }
}

TEST_F(Conversation, CelestronReadBack) {
    Start("celestron", {"--position", "C000,E000"});
    s.entry.object = true;
    s.telescope.model = 103;
    ASSERT_TRUE(CelestronLoad(p.app));
    EXPECT_NEAR(s.object.position.raHours * 60 + s.object.position.raMinutes, 18 * 60, 1e-3);
    EXPECT_EQ(s.object.position.decDegrees, -45);
    EXPECT_EQ(sim->Received(), "JE");
    EXPECT_NE(p.app.entryWindow.progressLabel.caption.find("Nexstar 60/80/114 must be in 'RS-232 Mode'"),
              std::string::npos);
}

TEST_F(Conversation, CelestronReadBackRefusesAnUnalignedTelescope) {
    Start("celestron", {"--not-aligned"});
    s.entry.object = true;
    s.object.position.raHours = 7;
    EXPECT_FALSE(CelestronLoad(p.app));
    EXPECT_EQ(p.Messages(), Strings{"Scope is Not Aligned"});
    EXPECT_EQ(s.object.position.raHours, 7);
    EXPECT_EQ(sim->Received(), "J");
}

// ---- Downloads from the telescope ----

TEST_F(Conversation, MeadeDownloadSetsClockOffsetAndPlace) {
    Start("meade", {"--offset", "+08", "--date", "12/31/" + YearDigits(kYear), "--local-time", "21:30:00",
                    "--lat=-33*52", "--lon=350*30"});
    SetLocalTime(kYear, 12, 31, 21, 30, 0);
    p.app.loadWindow.window.visible = true;
    s.telescope.hasGps = true;
    ASSERT_TRUE(MeadeLocation(p.app));
    ASSERT_EQ(p.clock.clockSets.size(), 1u);
    const UtDateTime& set = p.clock.clockSets[0];
    EXPECT_EQ((std::vector<int>{set.year, set.month, set.day, set.hour, set.minute, set.second}),
              (std::vector<int>{kYear + 1, 1, 1, 5, 30, 0}));
    EXPECT_EQ(s.clock.gmtOffset, 8);
    EXPECT_EQ(s.observer.latitudeDegrees, -33);
    EXPECT_EQ(s.observer.latitudeMinutes, 52);
    EXPECT_EQ(s.observer.latitudeSign, "-");
    EXPECT_EQ(s.observer.longitudeDegrees, -9);  // unsigned 350*30 is 9 deg 30' east
    EXPECT_NEAR(s.observer.longitudeMinutes, 30, 1e-9);
    EXPECT_EQ(s.observer.longitudeSign, "-");
    EXPECT_TRUE(s.observer.locationFromGps);
    EXPECT_TRUE(s.files.configChanged);
    EXPECT_EQ(sim->Received(), "#:Gg##:Gt##:GC##:GG##:GL#");
    EXPECT_EQ(p.Messages(), (Strings{"Warning: Telescope GMT Offset 8 is Different from the System's 0",
                                     "Parameters Successfully Loaded from Telescope"}));
}

TEST_F(Conversation, MeadeDownloadHalfHourOffsetArrivingInPiecesAndDaylightSaving) {
    Start("meade",
          {"--offset=-05.5", "--date", "03/01/" + YearDigits(kYear), "--local-time", "02:10:00", "--split", "80"});
    SetLocalTime(kYear, 3, 1, 2, 10, 0);
    p.clock.zone.daylightNow = true;  // the telescope does not apply it: -5.5 becomes -6.5
    p.clock.zone.biasMinutes = 390;
    p.clock.zone.daylightBiasMinutes = -60;
    p.app.loadWindow.window.visible = true;
    ASSERT_TRUE(MeadeLocation(p.app));
    ASSERT_EQ(p.clock.clockSets.size(), 1u);
    const UtDateTime& set = p.clock.clockSets[0];
    EXPECT_EQ((std::vector<int>{set.year, set.month, set.day, set.hour, set.minute, set.second}),
              (std::vector<int>{kYear, 2, IsLeap(kYear) ? 29 : 28, 19, 40, 0}));
    EXPECT_DOUBLE_EQ(s.clock.gmtOffset, -6.5);
    EXPECT_EQ(p.Messages().back(), "Parameters Successfully Loaded from Telescope");
}

TEST_F(Conversation, MeadeDownloadOfLocationOnly) {
    Start("meade");
    s.telescope.gpsLocationOnly = true;
    s.clock.gmtOffset = 3;
    ASSERT_TRUE(MeadeLocation(p.app));
    EXPECT_EQ(sim->Received(), "#:Gg##:Gt#");
    EXPECT_TRUE(p.clock.clockSets.empty());
    EXPECT_EQ(s.clock.gmtOffset, 3);
    EXPECT_EQ(s.observer.longitudeDegrees, 122);
    EXPECT_EQ(s.observer.latitudeDegrees, 40);
}

TEST_F(Conversation, MeadeDownloadRefusals) {
    struct Case {
        Strings options;
        bool clockAllowed;
        std::string message;
    };
    const Case cases[] = {
        {{"--nul"}, true, "Invalid Scope Response to Latitude Query"},
        {{"--local-time", "16:00:01", "--offset", "+08"},
         true,
         "GMT rollover, possible time inconsistency. Please try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Start("meade", c.options);
        SetLocalTime(2024, 12, 31, 16, 0, 1);
        p.clock.allowClockSet = c.clockAllowed;
        s.observer.latitudeDegrees = 11;
        EXPECT_FALSE(MeadeLocation(p.app));
        EXPECT_EQ(p.Messages().back(), c.message);
        EXPECT_EQ(s.observer.latitudeDegrees, 11);
        EXPECT_FALSE(p.app.comm.IsOpen(3));
        p.dialogs.messagesShown.clear();
        sim.reset();
    }
}

TEST_F(Conversation, MeadeDownloadWhenTheClockIsNotSetStillTakesThePlace) {
    struct Case {
        bool clockAllowed;
        std::string date;   // the telescope's
        std::string first;  // of the clock message
    };
    const Case cases[] = {
        {false, "12/31/" + YearDigits(kYear), "The system will not accept GPS Time!"},
        // A year far ahead, and one before the build year: the date as the hand controller sent it.
        {true, "12/31/99", "The telescope's hand controller sent the date 12/31/99 (month/day/year), which cannot be"},
        {true, "12/31/" + YearDigits(kYear - 2),
         "The telescope's hand controller sent the date 12/31/" + YearDigits(kYear - 2) + " (month/day/year)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        Start("meade", {"--date", c.date, "--lat=-33*52"});
        SetLocalTime(kYear, 12, 31, 16, 0, 1);
        p.clock.allowClockSet = c.clockAllowed;
        s.observer.latitudeDegrees = 11;
        EXPECT_TRUE(MeadeLocation(p.app));
        Strings messages = p.Messages();
        ASSERT_GE(messages.size(), 2u);
        EXPECT_EQ(messages[messages.size() - 2].rfind(c.first, 0), 0u) << messages[messages.size() - 2];
        EXPECT_NE(messages[messages.size() - 2].find("The time was not set"), std::string::npos);
        EXPECT_EQ(messages.back(), "Location Successfully Loaded from Telescope; the time was not set");
        EXPECT_EQ(s.observer.latitudeDegrees, -33);
        EXPECT_EQ(p.clock.clockSets.size(), c.clockAllowed ? 0u : 1u);  // an implausible date is never tried
        EXPECT_FALSE(p.app.comm.IsOpen(3));
        p.dialogs.messagesShown.clear();
        p.clock.clockSets.clear();
        sim.reset();
    }
}

TEST_F(Conversation, TelescopeThatVanishesMidDownload) {
    Start("meade", {"--vanish-after", "2"});
    p.app.loadWindow.window.visible = true;
    EXPECT_FALSE(MeadeLocation(p.app));
    EXPECT_EQ(p.Messages(), Strings{"UNABLE TO WRITE TO COM 1"});
}

TEST_F(Conversation, CelestronGpsDownload) {
    p.app.comm.timeouts.readTotalConstantMs = 40;  // every reply is shorter than the 16 bytes asked for
    Start("celestron", {"--gps-link-after", "1", "--gps-time", std::to_string(kYear) + "-12-18T21:30:05", "--gps-lat",
                        "E8091A", "--gps-lon", "077777"});
    SetLocalTime(kYear, 12, 18, 21, 0, 0);
    p.app.loadWindow.window.visible = true;
    CelestronGPS(p.app);
    ASSERT_EQ(p.clock.clockSets.size(), 1u);
    const UtDateTime& set = p.clock.clockSets[0];
    EXPECT_EQ((std::vector<int>{set.year, set.month, set.day, set.hour, set.minute, set.second}),
              (std::vector<int>{kYear, 12, 18, 21, 30, 5}));
    EXPECT_EQ(s.observer.latitudeDegrees, -33);
    EXPECT_EQ(s.observer.latitudeSign, "-");
    EXPECT_NEAR(s.observer.latitudeMinutes, 42, 0.1);
    EXPECT_EQ(s.observer.longitudeDegrees, -10);
    EXPECT_EQ(s.observer.longitudeSign, "-");
    EXPECT_NEAR(s.observer.longitudeMinutes, 30, 0.01);
    EXPECT_TRUE(s.observer.locationFromGps);
    EXPECT_EQ(p.Messages(), Strings{"GPS Parameters Successfully Loaded from Telescope"});
    // Link polled twice, then time valid, date, year, time, latitude, longitude.
    std::string received = sim->Received();
    ASSERT_EQ(received.size(), 8u * 8);
    std::string messages;
    for (std::size_t i = 3; i < received.size(); i += 8) messages += static_cast<char>(received[i]);
    EXPECT_EQ(messages, std::string({55, 55, 54, 3, 4, 51, 1, 2}));
}

TEST_F(Conversation, CelestronGpsClockRefusedStillSetsThePlace) {
    p.app.comm.timeouts.readTotalConstantMs = 40;
    Start("celestron", {"--gps-lon", "A91111", "--gps-time", std::to_string(kYear) + "-12-18T21:30:05"});
    SetLocalTime(kYear, 12, 18, 21, 0, 0);
    p.clock.allowClockSet = false;
    CelestronGPS(p.app);
    EXPECT_EQ(p.Messages(), (Strings{ClockNotSetMessage(ClockSetResult::Refused, {}),
                                     "GPS Location Successfully Loaded from Telescope; the time was not set"}));
    EXPECT_EQ(s.observer.longitudeDegrees, 122);
    EXPECT_NEAR(s.observer.longitudeMinutes, 15, 0.01);
    EXPECT_EQ(s.observer.longitudeSign, "");
}

TEST_F(Conversation, CelestronWithoutGpsWaitsUntilTheWindowCloses) {
    Start("celestron", {"--no-gps"});
    p.app.loadWindow.window.visible = true;
    p.events.onPump = [this] {
        if (p.events.pumped == 60) OnLoadWindowClose(p.app);
    };
    CelestronGPS(p.app);
    EXPECT_TRUE(p.Messages().empty());
    EXPECT_EQ(p.app.loadWindow.gpsStatusLabel.caption,
              "No scope response yet. Verify Connection.\n\r(Scopes without GPS unit will not Respond.)");
    EXPECT_FALSE(s.observer.locationFromGps);
}

TEST_F(Conversation, TelescopeWithoutAUsableAnswerEndsEveryExchange) {
    // Silent, or answering a byte short forever: each question ends after the answer wait.
    const std::string noAnswer = "No answer from the telescope on COM 1 within 0.6 seconds. Verify Connection.";
    struct Case {
        const char* device;
        const char* spoil;
        std::function<void(App&)> run;
        std::string message;
    };
    const Case cases[] = {
        {"meade", "--short", [](App& app) { MeadeLoad(app); }, noAnswer},
        // The short alignment reply lacks its "#", which is judged at once.
        {"celestron", "--short", [](App& app) { CelestronLoad(app); }, "Invalid Scope Response"},
        {"meade", "--silent", [](App& app) { MeadeLocation(app); }, noAnswer},
        {"celestron", "--silent", [](App& app) { CelestronGPS(app); }, noAnswer},
    };
    p.app.comm.timeouts.answerWaitMs = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.spoil);
        Start(c.device, {c.spoil});
        s.entry.object = true;
        p.app.loadWindow.window.visible = true;
        s.observer.latitudeDegrees = 12;
        s.object.position.raHours = 7;
        p.dialogs.messagesShown.clear();
        c.run(p.app);
        EXPECT_EQ(p.Messages(), Strings{c.message});
        EXPECT_FALSE(p.app.comm.IsOpen(3));
        EXPECT_EQ(s.object.position.raHours, 7);  // nothing taken
        EXPECT_EQ(s.observer.latitudeDegrees, 12);
        sim.reset();
    }
}

// ---- Upload ----

struct Upload : Conversation {
    // The program believes no device date before its build year, so the clock runs in that year.
    void Prepare() {
        SetLocalTime(kYear, 12, 18, 21, 30, 5);
        s.observer.longitudeDegrees = 122, s.observer.longitudeMinutes = 15, s.observer.longitudeSignFlag = 1;
        s.observer.latitudeDegrees = 40, s.observer.latitudeMinutes = 30, s.observer.latitudeSignFlag = 1;
        s.clock.gmtOffset = 8;
        s.telescope.model = 406;
        OnScope(p.app);
    }
};

TEST_F(Upload, SendsPlaceOffsetDateAndTime) {
    Start("meade");
    Prepare();
    OnUploadToScope(p.app);
    EXPECT_EQ(sim->Received(), "#:Sg 122*15##:St +40*30##:SG+08.0##:SC 12/18/" + YearDigits(kYear) + "##:SL 21:30:05#");
    EXPECT_EQ(p.Messages(), Strings{"Successful Upload to Telescope"});
    EXPECT_EQ(p.app.telescopeWindow.statusLabel.caption, "");
    EXPECT_FALSE(p.app.telescopeWindow.window.visible);
}

TEST_F(Upload, TelescopeReportsBackWhatWasSent) {
    Start("meade", {"--lat=+10*00", "--lon=+010*00", "--offset=+00", "--date=01/01/20", "--local-time=01:00:00"});
    Prepare();
    OnUploadToScope(p.app);
    ASSERT_EQ(p.Messages(), Strings{"Successful Upload to Telescope"});
    s.observer.latitudeDegrees = 0, s.observer.longitudeDegrees = 0, s.clock.gmtOffset = 0;
    p.app.loadWindow.window.visible = true;
    s.telescope.hasGps = true;
    ASSERT_TRUE(MeadeLocation(p.app));
    EXPECT_EQ(s.observer.latitudeDegrees, 40);
    EXPECT_EQ(s.observer.latitudeMinutes, 30);
    EXPECT_EQ(s.observer.longitudeDegrees, 122);
    EXPECT_EQ(s.observer.longitudeMinutes, 15);
    EXPECT_EQ(s.clock.gmtOffset, 8);
    // The clock it was given runs on: 21:30:05 local is 05:30:05 UT the next day.
    ASSERT_EQ(p.clock.clockSets.size(), 1u);
    const UtDateTime& set = p.clock.clockSets[0];
    EXPECT_EQ((std::vector<int>{set.year, set.month, set.day, set.hour, set.minute}),
              (std::vector<int>{kYear, 12, 19, 5, 30}));
    EXPECT_GE(set.second, 5);
    EXPECT_LE(set.second, 8);
}

TEST_F(Upload, EastLongitudeDaylightSavingAndWholeHourRetry) {
    Start("meade", {"--refuse", "SG."});
    Prepare();
    s.observer.longitudeDegrees = -9, s.observer.longitudeMinutes = 30;
    s.observer.latitudeDegrees = 0, s.observer.latitudeMinutes = 30, s.observer.latitudeSignFlag = -1;
    s.clock.gmtOffset = 7;
    p.clock.zone.daylightNow = true;
    s.telescope.handlesDaylightSaving = false;
    EXPECT_TRUE(UploadMeade(p.app));
    EXPECT_EQ(sim->Received(),
              "#:Sg 350*30##:St -00*30##:SG+08.0##:SG+08##:SC 12/18/" + YearDigits(kYear) + "##:SL 21:30:05#");
}

TEST_F(Upload, RefusalsAndRollover) {
    Start("meade", {"--refuse", "Sg"});
    Prepare();
    EXPECT_FALSE(UploadMeade(p.app));
    EXPECT_EQ(p.Messages(), Strings{"Invalid Scope Response to Set Longitude=0"});
    p.dialogs.messagesShown.clear();
    SetLocalTime(kYear, 12, 18, 23, 59, 57);
    EXPECT_FALSE(UploadMeade(p.app));
    EXPECT_EQ(p.Messages(), Strings{"Date rollover, possible inconsistency. Try Again"});
}

TEST_F(Upload, SilentTelescopeEndsTheUploadWithTheNoAnswerMessage) {
    Start("meade", {"--silent"});
    Prepare();
    p.app.comm.timeouts.answerWaitMs = 600;
    OnUploadToScope(p.app);
    EXPECT_EQ(p.Messages(), Strings{"No answer from the telescope on COM 1 within 0.6 seconds. Verify Connection."});
    EXPECT_FALSE(p.app.telescopeWindow.window.visible);
}

TEST_F(Upload, UnansweredUploadEndsQuietlyWhenTheWindowCloses) {
    Start("meade", {"--silent"});
    Prepare();
    p.events.onPump = [this] {
        if (p.events.pumped == 40) OnTelescopeWindowClose(p.app);
    };
    OnUploadToScope(p.app);
    EXPECT_TRUE(p.Messages().empty());
    EXPECT_TRUE(p.app.telescopeWindow.uploadButton.enabled);
    EXPECT_EQ(sim->Received().substr(0, 12), "#:Sg 122*15#");
}

// ---- GPS receiver ----

TEST_F(Conversation, GpsReceiverSentencesInPiecesAfterNoFix) {
    Start("gps", {"--interval", "0.1", "--fix-after", "2", "--split", "30", "--rmc-date", "2303" + YearDigits(kYear)});
    SetLocalTime(kYear, 12, 18, 10, 0, 0);
    p.app.loadWindow.window.visible = true;
    OnLoadFromGps(p.app);
    ASSERT_EQ(p.clock.clockSets.size(), 1u);
    const UtDateTime& set = p.clock.clockSets[0];
    EXPECT_EQ((std::vector<int>{set.year, set.month, set.day, set.hour, set.minute, set.second}),
              (std::vector<int>{kYear, 3, 23, 12, 35, 20}));
    EXPECT_EQ(s.observer.latitudeDegrees, 48);
    EXPECT_NEAR(s.observer.latitudeMinutes, 7.04, 1e-9);
    EXPECT_EQ(s.observer.longitudeDegrees, -11);
    EXPECT_EQ(s.observer.longitudeSign, "-");
    EXPECT_TRUE(s.observer.locationFromGps);
    EXPECT_TRUE(Contains(sim->Settings(), "4800 8N1"));
    ASSERT_EQ(p.dialogs.messagesShown.size(), 2u);
    EXPECT_EQ(p.dialogs.messagesShown[0].title, "Connect Up GPS Device");
    EXPECT_EQ(p.dialogs.messagesShown[0].text,
              "Disconnect Telescope. Configure GPS interface to send NMEA 0183 V2 data, then connect GPS to COM 1, "
              "using a special GPS data cable. Click 'OK' when ready");
    EXPECT_EQ(p.dialogs.messagesShown[1].text, "Successful GPS Reading. Location and Time have been set.");
    EXPECT_EQ(p.app.loadWindow.gpsStatusLabel.caption, "GPS Data Valid");
    EXPECT_FALSE(p.app.loadWindow.window.visible);
}

// The receiver's height: the GGA of the NMEA 0183 sentence descriptions' example ("$GPGGA,123519,
// 4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47": 545.4 m above mean sea level, the geoid
// 46.9 m above the WGS84 ellipsoid), sent before each RMC as many receivers do or after it as others
// do; the simulator's own GGA, with no fix (quality 0) while the RMC says V; and a receiver that
// sends no GGA at all, whose reading still ends, at height 0 (unknown).
TEST_F(Conversation, GpsReceiverHeightFromItsGgaBeforeOrAfterTheRmc) {
    const std::string example = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
    struct Case {
        const char* what;
        Strings options;
        double height;
    };
    const Case cases[] = {
        {"the example before the RMC", {"--gga", example, "--gga-order", "before"}, 592.3},
        {"the example after the RMC", {"--gga", example, "--gga-order", "after"}, 592.3},
        {"no fix at first, its GGA after the RMC", {"--fix-after", "3", "--gga-order", "after"}, 592.3},
        {"no GGA", {"--gga-order", "none"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Strings options = {"--interval", "0.1", "--rmc-date", "2303" + YearDigits(kYear)};
        options.insert(options.end(), c.options.begin(), c.options.end());
        Start("gps", options);
        SetLocalTime(kYear, 12, 18, 10, 0, 0);
        p.dialogs.messagesShown.clear();
        s.observer.heightMetres = -1;
        p.app.loadWindow.window.visible = true;
        OnLoadFromGps(p.app);
        EXPECT_EQ(p.Messages().back(), "Successful GPS Reading. Location and Time have been set.");
        EXPECT_EQ(s.observer.latitudeDegrees, 48);
        EXPECT_NEAR(s.observer.heightMetres, c.height, 1e-9);
        sim.reset();
    }
}

TEST_F(Conversation, GpsReceiverEndingLinesWithLineFeedOnly) {
    Start("gps", {"--interval", "0.1", "--line-end", "lf", "--rmc-date", "2303" + YearDigits(kYear)});
    SetLocalTime(kYear, 12, 18, 10, 0, 0);
    p.app.loadWindow.window.visible = true;
    OnLoadFromGps(p.app);
    EXPECT_EQ(p.Messages().back(), "Successful GPS Reading. Location and Time have been set.");
    EXPECT_EQ(s.observer.latitudeDegrees, 48);
    ASSERT_EQ(p.clock.clockSets.size(), 1u);
    EXPECT_EQ(p.clock.clockSets[0].hour, 12);
}

TEST_F(Conversation, GpsWaitEndsWhenTheWindowCloses) {
    Start("gps", {"--interval", "0.05", "--status", "V"});
    p.app.loadWindow.window.visible = true;
    p.events.onPump = [this] {
        if (p.events.pumped == 30) OnLoadWindowClose(p.app);
    };
    OnLoadFromGps(p.app);
    EXPECT_EQ(p.Messages().size(), 1u);  // only the "connect" question
    EXPECT_EQ(p.app.loadWindow.gpsStatusLabel.caption, "Waiting for Valid Satellite Data Fix");
    EXPECT_TRUE(p.clock.clockSets.empty());
}

TEST_F(Conversation, GpsReceiverWhenTheSystemRefusesTheClock) {
    Start("gps", {"--interval", "0.1", "--rmc-date", "2303" + YearDigits(kYear)});
    SetLocalTime(kYear, 12, 18, 10, 0, 0);
    p.clock.allowClockSet = false;
    p.app.loadWindow.window.visible = true;
    OnLoadFromGps(p.app);
    EXPECT_EQ(s.observer.latitudeDegrees, 48);
    EXPECT_TRUE(s.observer.locationFromGps);
    Strings messages = p.Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1], ClockNotSetMessage(ClockSetResult::Refused, {}));
    EXPECT_EQ(messages[2], "Successful GPS Reading. Location has been set; the time was not.");
}

TEST_F(Conversation, GpsReceiverUnpluggedDuringTheWait) {
    Start("gps", {"--interval", "0.05", "--status", "V", "--vanish-after", "3"});
    p.app.loadWindow.window.visible = true;
    OnLoadFromGps(p.app);
    EXPECT_EQ(p.Messages().back(), "UNABLE TO READ FROM COM 1");
    EXPECT_FALSE(p.app.loadWindow.window.visible);
}

}  // namespace
}  // namespace nocta::testing
