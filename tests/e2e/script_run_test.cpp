// Scripts run by the real program at fixed instants (libfaketime; timers and
// sleeps keep real time), checked by exit code and command log.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "actions/home_file.h"
#include "kernel/angles.h"
#include "kernel/precise_place.h"
#include "kernel/scope_protocol.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/telescope_settings.h"
#include "support/fake_platform.h"
#include "support/run_program.h"

extern char** environ;

namespace nocta {
namespace {

using testing::TempDir;

const char* kFakeTimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// A home file for 40° 06' N, 74° 00' W with a Meade-family telescope on COM 1.
void WriteHome(const TempDir& dir) {
    testing::TestApp writer;
    writer.s.files.appDir = dir.str();
    writer.s.observer.latitudeDegrees = 40;
    writer.s.observer.latitudeMinutes = 6;
    writer.s.observer.latitude = (40 + 6.0 / 60) / nocta::kDegreesPerRadian;
    writer.s.observer.longitudeDegrees = 74;
    writer.s.observer.longitudeMinutes = 0;
    writer.s.observer.longitude = 74 / nocta::kDegreesPerRadian;
    writer.s.telescope.model = 401;
    writer.s.telescope.protocol = ScopeProtocol::Meade;
    writer.s.telescope.comPort = 1;
    writer.s.files.firstUseDate = 2461000;
    ASSERT_TRUE(WriteHomeFile(writer.app));
}

struct ScriptResult {
    testing::ProgramRun run;
    std::string log;
};

ScriptResult RunScript(const TempDir& dir, const std::string& script, const std::string& instant,
                       std::map<std::string, std::string> extra = {}, double timeout = 60) {
    // Files keep their real times: with shifted ones fontconfig would read every font anew.
    std::map<std::string, std::string> environment = {{"NOCTA_APPDIR", dir.str()},
                                                      {"QT_QPA_PLATFORM", "offscreen"},
                                                      {"DISPLAY", ""},
                                                      {"HOME", dir.str()},
                                                      {"XDG_DATA_HOME", ""},
                                                      {"TZ", "UTC"},
                                                      {"LD_PRELOAD", kFakeTimeLibrary},
                                                      {"FAKETIME", "@" + instant},
                                                      {"DONT_FAKE_MONOTONIC", "1"},
                                                      {"NO_FAKE_STAT", "1"}};
    for (auto& [name, value] : extra) environment[name] = value;
    ScriptResult r;
    r.run = testing::RunProgram(NOCTA_BINARY, {script}, environment, timeout);
    r.log = dir.Read("NOCTALOG.TXT");
    return r;
}

bool Has(const std::string& log, const std::string& line) { return log.find(line + "\r\n") != std::string::npos; }

class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(kFakeTimeLibrary, R_OK) != 0) GTEST_SKIP() << "libfaketime is not installed";
        WriteHome(dir);
    }
    TempDir dir;
};

TEST_F(ScriptRun, FindFoundNotFoundAndMatchPastTheLast) {
    ScriptResult found = RunScript(dir, "CAT=FULL.NCT;NAME2=Ring;FIND=M 57;MATCH=1", "2026-05-07 22:00:00");
    ASSERT_FALSE(found.run.timedOut);
    EXPECT_EQ(found.run.exitCode, 1) << found.log;
    EXPECT_NE(found.log.find("COMMAND LOG WRITTEN 05-07-2026 STARTING 22:00"), std::string::npos) << found.log;
    EXPECT_TRUE(Has(found.log, "Command1: CAT=FULL.NCT Successful")) << found.log;
    EXPECT_TRUE(Has(found.log, "Command3: FIND=M 57 Successful")) << found.log;
    EXPECT_NE(found.log.find("M 57"), std::string::npos);
    EXPECT_TRUE(Has(found.log, "Command4: MATCH=1 Error: Match not found")) << found.log;
    EXPECT_NE(found.run.standardOutput.find("Command3: FIND=M 57 Successful\n"), std::string::npos);
    EXPECT_NE(found.run.standardError.find("nocta: Command4: MATCH=1 Error: Match not found\n"), std::string::npos)
        << found.run.standardError;

    ScriptResult missing = RunScript(dir, "FIND=NOSUCHOBJECT", "2026-05-07 22:00:00");
    EXPECT_EQ(missing.run.exitCode, 2);
    EXPECT_TRUE(Has(missing.log, "Command1: FIND=NOSUCHOBJECT Error: Object not found in FULL.NCT")) << missing.log;
}

TEST_F(ScriptRun, RefusedLimitsAndPositionErrors) {
    struct Case {
        const char* script;
        int code;
        const char* line;
    };
    const Case cases[] = {
        {"MINALT=0", 2, "Command1: MINALT=0 Error: Invalid Minimum Altitude"},
        {"MINMAG=-2;MINMAG=90", 2, "Command2: MINMAG=90 Error: Invalid Minimum Magnitude"},
        {"1700RA=05H34.5M DEC=+22D00.5M", 2, "Command1: 1700RA=05H34.5M DEC=+22D00.5M Error: Invalid epoch Specified"},
        {"2000RA=05 34.5M", 2, "Command1: 2000RA=05 34.5M Error: 'hour' not specified"},
        {"2000RA=05H34.5M DEC+22D00.5M", 2, "Command1: 2000RA=05H34.5M DEC+22D00.5M Error: 'dec=' not specified"},
        {"  find M31", 2, "Command1:   find M31 Error: No 'equal sign' in command"},
        {"SLEEP=0.1;;SLEEP=0.1", 2, "Command2:  Error: No 'equal sign' in command"},
        {"SHELL=/bin/echo \"unclosed", 2, "Command1: SHELL=/bin/echo \"unclosed Error: Error Running Program"},
        {"PRECISE=1;PRECISE=2", 2, "Command2: PRECISE=2 Error: Invalid Precise Setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TempDir fresh;
        WriteHome(fresh);
        ScriptResult r = RunScript(fresh, c.script, "2026-05-07 22:00:00");
        EXPECT_EQ(r.run.exitCode, c.code) << r.run.standardError;
        EXPECT_TRUE(Has(r.log, c.line)) << r.log;
    }
}

TEST_F(ScriptRun, PlanetPositionSleepWaitAndShellWithoutAShell) {
    auto recorder =
        dir.Write("bin/recorder", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
    chmod(recorder.c_str(), 0755);
    // The exit time guards the wait: a loaded machine that starts late ends with code 1, not a day later.
    std::string script =
        "EXIT=22:01;WAIT=22:00:08;PLANET=5;2000RA=05H34.5M DEC=+22D00.5M;SLEEP=0.5;SHELL=" + recorder.string() +
        " \"two words\" $HOME $(id) *.NCT >out";
    ScriptResult r = RunScript(dir, script, "2026-05-07 22:00:00");
    ASSERT_FALSE(r.run.timedOut);
    EXPECT_EQ(r.run.exitCode, 0) << r.log << r.run.standardError;
    EXPECT_TRUE(Has(r.log, "Command2: WAIT=22:00:08 Start Waiting")) << r.log;
    // The object line in front of the result carries the time the wait ended: the matching second or the next.
    std::size_t done = r.log.find("\r\nCommand2: WAIT=22:00:08 Successful");
    ASSERT_NE(done, std::string::npos);
    std::string before = r.log.substr(done - 8, 8);
    EXPECT_TRUE(before == "22:00:08" || before == "22:00:09") << before;
    EXPECT_TRUE(Has(r.log, "Command3: PLANET=5 Successful")) << r.log;
    EXPECT_NE(r.log.find("Jupiter"), std::string::npos);
    EXPECT_TRUE(Has(r.log, "Command4: 2000RA=05H34.5M DEC=+22D00.5M Successful"));
    EXPECT_NE(r.log.find("RA=05H34.5M DEC=+22D00.5M Epoch 2000 ScriptCmd=4"), std::string::npos) << r.log;
    EXPECT_TRUE(Has(r.log, "Command5: SLEEP=0.5 Start Sleeping"));
    for (int i = 0; i < 50 && !std::filesystem::exists(recorder.string() + ".args"); ++i) usleep(100000);
    EXPECT_EQ(dir.Read("bin/recorder.args"), "two words\n$HOME\n$(id)\n*.NCT\n>out\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));
}

TEST_F(ScriptRun, CommandLoopsUntilTheExitTime) {
    // Enough fake seconds before the exit time for a slow start on a loaded machine.
    ScriptResult r = RunScript(dir, "EXIT=22:00;SLEEP=0.5;COMMAND=2", "2026-05-07 21:59:45");
    ASSERT_FALSE(r.run.timedOut);
    EXPECT_EQ(r.run.exitCode, 1) << r.log;
    EXPECT_TRUE(Has(r.log, "Command3: COMMAND=2 Successful")) << r.log;
    EXPECT_TRUE(Has(r.log, "Exit time detected"));
    EXPECT_LT(r.run.seconds, 40);
}

TEST_F(ScriptRun, StayKeepsTheProgramOpen) {
    ScriptResult r = RunScript(dir, "MINALT=10;STAY=1", "2026-05-07 22:00:00", {}, 10);
    EXPECT_TRUE(r.run.timedOut);  // still running: killed by the runner
    EXPECT_TRUE(Has(r.log, "Command2: STAY=1 Successful")) << r.log;
}

// The telescope simulator on a pseudo-terminal, then on a TCP port as a Wi-Fi
// adapter would be: the same bytes of a Meade slew either way.
// The Meade-family simulator on a pseudo-terminal (or TCP), logging what it receives; `port`
// is what it printed (empty when it did not start).
struct MeadeSimulator {
    pid_t pid = 0;
    int out = -1;
    std::string port;
    MeadeSimulator(const std::string& simulator, const std::string& logPath, bool tcp) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> args = {"python3", simulator, "meade", "--log", logPath};
        if (tcp) args.insert(args.end(), {"--tcp", "0"});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int spawned = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out = fds[0];
        if (spawned != 0) {
            pid = 0;
            return;
        }
        char c;
        while (read(out, &c, 1) == 1 && c != '\n') port += c;
    }
    void Stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = 0;
        }
        if (out >= 0) close(out);
        out = -1;
    }
    ~MeadeSimulator() { Stop(); }
};

// The bytes the simulator's log shows it received ("RX" lines of hex bytes).
std::string ReceivedBytes(const std::string& logPath) {
    std::ifstream log(logPath);
    std::string line, received;
    while (std::getline(log, line)) {
        if (line.rfind("RX ", 0) != 0) continue;
        std::istringstream hex(line.substr(3));
        unsigned byte;
        while (hex >> std::hex >> byte) received += static_cast<char>(byte);
    }
    return received;
}

TEST_F(ScriptRun, GoToSendsTheSlewToTheTelescope) {
    std::string simulator = std::string(NOCTA_SOURCE_DIR) + "/tools/simulators/nocta_sim.py";
    if (access(simulator.c_str(), R_OK) != 0) GTEST_SKIP() << "no telescope simulator";
    for (const char* transport : {"pty", "tcp"}) {
        SCOPED_TRACE(transport);
        std::string logPath = (dir.path() / (std::string(transport) + "-sim.log")).string();
        MeadeSimulator sim(simulator, logPath, std::string(transport) == "tcp");
        ASSERT_FALSE(sim.port.empty());
        ScriptResult r =
            RunScript(dir, "2000RA=08H00M DEC=+20D00M;GOTO=1", "2026-05-07 22:00:00", {{"NOCTA_COM1", sim.port}});
        sim.Stop();
        EXPECT_EQ(r.run.exitCode, 0) << r.log;
        EXPECT_TRUE(Has(r.log, "Command2: GOTO=1 Successful")) << r.log;
        std::string received = ReceivedBytes(logPath);
        EXPECT_NE(received.find("#:Sr 08:01.5#"), std::string::npos) << received;
        EXPECT_NE(received.find("#:Sd +19*56#"), std::string::npos) << received;
        EXPECT_NE(received.find(":MS#"), std::string::npos) << received;
    }
}

// In precise mode the slew goes to the apparent place of date: what the kernel gives for the
// moment and the place, to the resolution of the Meade family's format.
TEST_F(ScriptRun, PreciseGoToSendsTheApparentPlaceOfDate) {
    std::string simulator = std::string(NOCTA_SOURCE_DIR) + "/tools/simulators/nocta_sim.py";
    if (access(simulator.c_str(), R_OK) != 0) GTEST_SKIP() << "no telescope simulator";
    std::string logPath = (dir.path() / "precise-sim.log").string();
    MeadeSimulator sim(simulator, logPath, false);
    ASSERT_FALSE(sim.port.empty());
    ScriptResult r =
        RunScript(dir, "PRECISE=1;2000RA=08H00M DEC=+20D00M;GOTO=1", "2026-05-07 22:00:00", {{"NOCTA_COM1", sim.port}});
    sim.Stop();
    EXPECT_EQ(r.run.exitCode, 0) << r.log;
    EXPECT_TRUE(Has(r.log, "Command1: PRECISE=1 Successful")) << r.log;
    EXPECT_TRUE(Has(r.log, "Command3: GOTO=1 Successful")) << r.log;
    std::string received = ReceivedBytes(logPath);
    int raH = 0, decD = 0, decM = 0;
    double raM = 0;
    auto sr = received.find("#:Sr ");
    auto sd = received.find("#:Sd ");
    ASSERT_NE(sr, std::string::npos) << received;
    ASSERT_NE(sd, std::string::npos) << received;
    ASSERT_EQ(std::sscanf(received.c_str() + sr, "#:Sr %d:%lf#", &raH, &raM), 2);
    ASSERT_EQ(std::sscanf(received.c_str() + sd, "#:Sd %d*%d#", &decD, &decM), 2);
    // The moment the slew was computed: the script's first seconds.
    PreciseSite site{-74 / kDegreesPerRadian, (40 + 6.0 / 60) / kDegreesPerRadian, 0, false};
    double jd = 2461168.5 + 22.0 / 24;  // 2026 May 7, 22:00 UT
    ApparentPlace place = StarPlace(PreciseFrameOf(jd, site), 8.0, 20.0);
    EXPECT_NEAR(raH + raM / 60, place.raHours, 0.1 / 60 + 1e-9) << received;
    EXPECT_NEAR(decD + decM / 60.0, place.decDegrees, 1.0 / 60 + 1e-9) << received;
}

// The names observers type, each FIND'ed by the program in a script, and the
// first name of the record the log shows for it.
TEST_F(ScriptRun, EverydayNamesFindTheirObjectFirst) {
    struct Case {
        const char* typed;
        const char* found;
    };
    const Case cases[] = {
        {"Andromeda Galaxy", "M 31"},
        {"Whirlpool Galaxy", "M 51"},
        {"Lagoon Nebula", "M 8"},
        {"North America Nebula", "NGC 7000"},
        {"Horsehead Nebula", "B 33"},
        {"Double Cluster", "NGC 869"},
        {"Omega Centauri", "NGC 5139"},
        {"Beehive", "M 44"},
        {"Alpha Centauri", "Alp1 Cen"},
        {"Beta Cygni", "Albireo"},
        {"Bet Cyg", "Albireo"},
        {"Schedar", "Shedar"},
        {"Kaus Australis", "Eps Sgr"},
        {"Caldwell 14", "NGC 869"},
        {"Pinwheel", "M 101"},
        {"Andromeda", "M 31"},
        {"M31", "M 31"},
        {"m 31", "M 31"},
        {"NGC224", "M 31"},
        {"Orion Nebula", "M 42"},
        {"Pleiades", "M 45"},
        {"Seven Sisters", "M 45"},
        {"Ring Nebula", "M 57"},
        {"Dumbbell", "M 27"},
        {"Sombrero", "M 104"},
        {"Crab", "M 1"},
        {"Albireo", "Albireo"},
        {"Mizar", "Mizar"},
        {"Alcor", "Alcor"},
        {"Polaris", "Polaris"},
        {"North Star", "Polaris"},
        {"Vega", "Vega"},
        {"Sirius", "Sirius"},
        {"Betelgeuse", "Betelgeuse"},
        {"Alpha Orionis", "Betelgeuse"},
        {"Alp Ori", "Betelgeuse"},
        {"Deneb", "Deneb"},
        {"61 Cyg", "61 Cyg A"},
        {"HR 7001", "Vega"},
        {"C 14", "NGC 869"},
        {"Rigil Kentaurus", "Alp1 Cen"},
        {"the Ring Nebula", "M 57"},
        {"Abell 39", "PN A66 39"},
        {"Abell 21", "Sh2-274"},
        {"Kemble's Cascade", "Kemble 1"},
        {"Napoleon's Hat", "Napoleon's"},
        {"Coathanger", "Cr 399"},
        {"Hickson 44", "NGC 3189"},
    };
    // A script holds at most 25 commands: the table runs in pieces.
    constexpr std::size_t kPerScript = 20;
    const std::size_t count = sizeof cases / sizeof cases[0];
    for (std::size_t first = 0; first < count; first += kPerScript) {
        TempDir fresh;
        WriteHome(fresh);
        std::string script;
        const std::size_t last = std::min(count, first + kPerScript);
        for (std::size_t i = first; i < last; ++i)
            script += std::string(i > first ? ";" : "") + "FIND=" + cases[i].typed;
        ScriptResult r = RunScript(fresh, script, "2026-05-07 22:00:00");
        ASSERT_FALSE(r.run.timedOut);
        EXPECT_EQ(r.run.exitCode, 0) << r.log;
        for (std::size_t i = first; i < last; ++i) {
            SCOPED_TRACE(cases[i].typed);
            // The object line the log writes just before the command's result.
            const std::string result =
                "\r\nCommand" + std::to_string(i - first + 1) + ": FIND=" + cases[i].typed + " Successful\r\n";
            std::size_t at = r.log.find(result);
            ASSERT_NE(at, std::string::npos) << r.log;
            std::size_t lineStart = r.log.rfind("\r\n", at - 1);
            ASSERT_NE(lineStart, std::string::npos);
            std::string objectLine = r.log.substr(lineStart + 2, at - lineStart - 2);
            std::string name1 = objectLine.substr(0, 12);
            name1.erase(name1.find_last_not_of(' ') + 1);
            EXPECT_EQ(name1, cases[i].found) << objectLine;
        }
    }
}

TEST_F(ScriptRun, GoToNearTheSunByDayIsRefused) {
    // Mercury 8 degrees from the Sun, the Sun 43 degrees up at 40 N 74 W.
    ScriptResult day = RunScript(dir, "PLANET=1;GOTO=1", "2026-03-03 17:00:00", {{"NOCTA_COM1", "/dev/null"}});
    EXPECT_EQ(day.run.exitCode, 2) << day.log;
    EXPECT_TRUE(Has(day.log, "Command2: GOTO=1 Error: Object too close to the Sun - Goto refused")) << day.log;
}

TEST_F(ScriptRun, AltitudeStaysTrueAcrossTheChangeToSummerTime) {
    // New York springs from 02:00 EST to 03:00 EDT; a star rising in the east climbs about
    // ten degrees an hour, so an offset an hour stale would show at once.
    ScriptResult r = RunScript(dir, "2000RA=19H00M DEC=+00D00M;SLEEP=30;2000RA=19H00M DEC=+00D00M",
                               "2026-03-08 01:59:45", {{"TZ", "America/New_York"}});
    ASSERT_EQ(r.run.exitCode, 0) << r.log;
    std::vector<double> altitudes;
    std::istringstream lines(r.log);
    for (std::string line; std::getline(lines, line);) {
        auto at = line.find("Alt=");
        if (line.rfind("RA=19H00M", 0) == 0 && at != std::string::npos)
            altitudes.push_back(std::stod(line.substr(at + 4)));
    }
    ASSERT_GE(altitudes.size(), 2u) << r.log;
    EXPECT_NE(r.log.find("03-08-2026 03:00:"), std::string::npos) << r.log;  // the run did cross the change
    EXPECT_NEAR(altitudes.back(), altitudes.front(), 0.5) << r.log;
}

// Observers' lists through the shipped importer: every format's fixture gives
// a catalog in which the real program's FIND finds each object at its
// position (the instant is J2000.0, so the position of date is the list's).
TEST_F(ScriptRun, ImportedListsFindEveryObjectAtItsPosition) {
    struct Case {
        const char* list;
        const char* typed;
        double raHours, decDegrees;
    };
    const Case cases[] = {
        {"observers.csv", "Albireo A", 19 + 30 / 60.0 + 43.28 / 3600, 27 + 57 / 60.0 + 34.8 / 3600},
        {"observers.csv", "Stock 2", 2.25, 59 + 16 / 60.0},
        {"observers.csv", "Coathanger", 19.5, 20.183},
        {"observers.tsv", "LMC", 5 + 23 / 60.0 + 34.5 / 3600, -(69 + 45 / 60.0 + 22 / 3600.0)},
        {"vizier.tsv", "HR 2491", 6 + 45 / 60.0 + 8.9 / 3600, -(16 + 42 / 60.0 + 58 / 3600.0)},
        {"observers.obslist", "M 13", 4.3698 * 57.29577951308232 / 15, 0.6370 * 57.29577951308232},
        {"observers.obslist", "Mizar", 200.981 / 15, 54.9254},
        {"observers.json", "NGC 869", 2 + 19 / 60.0, 57 + 8 / 60.0},
    };
    for (const auto& c : cases) {
        const std::string catalog = dir.path().string() + "/LIST.NCT";
        std::remove(catalog.c_str());
        auto made = testing::RunProgram(NOCTA_IMPORT_BINARY,
                                        {std::string(NOCTA_TEST_DATA_DIR) + "/import/" + c.list, catalog}, {});
        ASSERT_EQ(made.exitCode, 0) << c.list << ": " << made.standardError;
        ScriptResult r = RunScript(dir, std::string("CAT=LIST.NCT;FIND=") + c.typed, "2000-01-01 12:00:00");
        EXPECT_TRUE(Has(r.log, std::string("Command2: FIND=") + c.typed + " Successful")) << c.list << r.log;
        // "R.A. = 19h 30.7m    Dec =  27\xC2\xB0 57.6'" in the matches file.
        const std::string matches = dir.Read("MATCHES.TXT");
        const auto at = matches.find("R.A. = ");
        ASSERT_NE(at, std::string::npos) << c.typed << matches;
        const double raH = std::stod(matches.substr(at + 7));
        const double raM = std::stod(matches.substr(matches.find('h', at) + 1));
        const auto decAt = matches.find("Dec = ", at) + 6;
        const std::string decText = matches.substr(decAt, matches.find('\r', decAt) - decAt);
        const double decD = std::stod(decText);
        const double decM = std::stod(decText.substr(decText.find('\xB0') + 1));
        const double dec = (decText.find('-') != std::string::npos ? -1 : 1) * (std::fabs(decD) + decM / 60);
        EXPECT_NEAR(raH + raM / 60, c.raHours, 0.1 / 60 + 1e-9) << c.typed << matches;
        EXPECT_NEAR(dec, c.decDegrees, 0.1 / 60 + 1e-9) << c.typed << matches;
    }
}

TEST(ImportCommand, RefusesABadLineByNumberAndWritesNothing) {
    TempDir dir;
    const std::string catalog = dir.path().string() + "/BAD.NCT";
    auto run = testing::RunProgram(NOCTA_IMPORT_BINARY,
                                   {std::string(NOCTA_TEST_DATA_DIR) + "/import/bad_line.csv", catalog}, {});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.standardError.find("bad_line.csv:3: right ascension \"25 00 00\" is beyond 24 h"), std::string::npos)
        << run.standardError;
    EXPECT_FALSE(std::filesystem::exists(catalog));
    // An existing catalog is never replaced without --force, and a refused list leaves it as it was.
    { std::ofstream(catalog) << "mine\r\n"; }
    run = testing::RunProgram(NOCTA_IMPORT_BINARY, {std::string(NOCTA_TEST_DATA_DIR) + "/import/vizier.tsv", catalog},
                              {});
    EXPECT_EQ(run.exitCode, 2);
    run = testing::RunProgram(NOCTA_IMPORT_BINARY,
                              {"--force", std::string(NOCTA_TEST_DATA_DIR) + "/import/bad_line.csv", catalog}, {});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(dir.Read("BAD.NCT"), "mine\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace nocta
