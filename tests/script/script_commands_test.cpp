// Script commands: argument parsers, keyword matching, errors and exit codes,
// the log lines, WAIT/SLEEP timing against a clock that moves with each pause.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "actions/script_commands.h"
#include "app/startup.h"
#include "kernel/scope_protocol.h"
#include "kernel/script_parsing.h"
#include "state/clock.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/script_run.h"
#include "state/search_state.h"
#include "state/solar_system.h"
#include "state/telescope_settings.h"
#include "support/fake_platform.h"

namespace nocta {
namespace {

using testing::FakeClock;
using testing::TempDir;
using testing::TestApp;

// ---------------------------------------------------------------- parsers

struct ClockCase {
    const char* command;
    bool withSeconds;
    const char* error;
    int hour, minute, second;
};

TEST(ScriptClockTime, WaitAndExitArguments) {
    const ClockCase cases[] = {
        {"WAIT=22:05", true, "", 22, 5, 0},
        {"WAIT=1:02:03", true, "", 1, 2, 3},
        {"WAIT=07:30:5", true, "", 7, 30, 5},
        {"WAIT=10:05:", true, "", 10, 5, 0},  // an empty seconds part reads as 0
        {"WAIT=9:5x", true, "", 9, 5, 0},     // numbers end at the first letter
        {"WAIT=23:59:59", true, "", 23, 59, 59},
        {"WAIT=22", true, "Invalid time format - no ':'", 0, 0, 0},
        {"WAIT=", true, "Invalid time format - no ':'", 0, 0, 0},
        {"WAIT=24:00", true, "Invalid time format: invalid hour", 24, 0, 0},
        {"WAIT=-1:00", true, "Invalid time format: invalid hour", -1, 0, 0},
        {"WAIT=10:60", true, "Invalid time format: invalid minutes", 10, 60, 0},
        {"WAIT=10:-5", true, "Invalid time format: invalid minutes", 10, -5, 0},
        {"WAIT=1:02:75", true, "Invalid time format: invalid seconds", 1, 2, 75},
        {"  wait=12:34", true, "", 12, 34, 0},
        {"EXIT=23:30", false, "", 23, 30, 0},
        {"EXIT=10:05:99", false, "", 10, 5, 0},  // EXIT has no seconds to check
        {"EXIT=2330", false, "Invalid time format - no ':'", 0, 0, 0},
        {"EXIT=25:00", false, "Invalid time format: invalid hour", 25, 0, 0},
        {"EXIT=1:75", false, "Invalid time format: invalid minutes", 1, 75, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ScriptClockTime t = ParseScriptClockTime(c.command, c.withSeconds);
        EXPECT_EQ(t.error, c.error);
        EXPECT_EQ(t.hour, c.hour);
        EXPECT_EQ(t.minute, c.minute);
        EXPECT_EQ(t.second, c.second);
    }
}

TEST(ScriptOnOff, OneAndZeroOnlyAsLeadingNumbers) {
    struct Case {
        const char* argument;
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {"1", true},    {"0", false}, {" 1", true},        {"1.0", true},        {"", false},
        {"off", false}, {"1x", true}, {"2", std::nullopt}, {"-1", std::nullopt}, {"0.5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseOnOff(c.argument), c.expected) << "'" << c.argument << "'";
}

TEST(ScriptExitTime, WindowRunsToTheEndOfTheThirdHourAfter) {
    struct Case {
        int exitHour, exitMinute, hour, minute;
        bool reached;
    };
    const Case cases[] = {
        {23, 30, 23, 29, false}, {23, 30, 23, 30, true},  {23, 30, 0, 0, true},   {23, 30, 2, 59, true},
        {23, 30, 3, 0, false},   {23, 30, 22, 59, false}, {23, 30, 12, 0, false}, {10, 15, 10, 14, false},
        {10, 15, 10, 15, true},  {10, 15, 13, 59, true},  {10, 15, 14, 0, false}, {10, 15, 9, 59, false},
        {0, 0, 0, 0, true},      {0, 0, 23, 59, false},   {21, 0, 0, 30, true},   {-1, 0, 12, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.exitHour) + ":" + std::to_string(c.exitMinute) + " at " + std::to_string(c.hour) +
                     ":" + std::to_string(c.minute));
        EXPECT_EQ(ExitTimeReached(c.exitHour, c.exitMinute, c.hour, c.minute), c.reached);
    }
}

TEST(ScriptPosition, ParsesTheExampleAndNamesItsParts) {
    ScriptPosition p = ParseScriptPosition("2000RA=05H34.5M DEC=+22D00.5M");
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.epoch, 2000);
    EXPECT_EQ(p.raHours, 5);
    EXPECT_DOUBLE_EQ(p.raMinutes, 34.5);
    EXPECT_EQ(p.decDegrees, 22);
    EXPECT_DOUBLE_EQ(p.decMinutes, 0.5);
    EXPECT_EQ(p.decSign, 1);
    EXPECT_EQ(p.name1, "RA=05H34.5M");
    EXPECT_EQ(p.name2, "DEC=+22D00.5M");
    EXPECT_EQ(p.raText, "05");
    EXPECT_EQ(p.decText, "+22");
}

TEST(ScriptPosition, LowerCaseAndSignOfMinusZeroDegrees) {
    ScriptPosition p = ParseScriptPosition("1950ra=23h59.9m dec=-00d30m");
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.epoch, 1950);
    EXPECT_EQ(p.raHours, 23);
    EXPECT_EQ(p.decDegrees, 0);
    EXPECT_FALSE(std::signbit(p.decDegrees));
    EXPECT_EQ(p.decSign, -1);
    EXPECT_EQ(p.name1, "ra=23h59.9m");  // the argument keeps its case
    EXPECT_EQ(p.name2, "dec=-00d30m");

    EXPECT_EQ(ParseScriptPosition("2000RA=01H00M DEC=-12D15M").decSign, 1);
    EXPECT_EQ(ParseScriptPosition("2000RA=01H00M DEC=-12D15M").decDegrees, -12);
}

TEST(ScriptPosition, ErrorsInTheirOrder) {
    struct Case {
        const char* command;
        const char* error;
    };
    const Case cases[] = {
        {"1799RA=05H34.5M DEC=+22D00.5M", "Invalid epoch Specified"},
        {"2201RA=05H34.5M DEC=+22D00.5M", "Invalid epoch Specified"},
        {"ABCDRA=05H34.5M DEC=+22D00.5M", "Invalid epoch Specified"},
        {"2000RA=0534.5 DEC=+22D00.5M", "'hour' not specified"},
        {"2000RA=05H34.5", "'hour' not specified"},
        {"2000RA=24H34.5M DEC=+22D00.5M", "invalid RA hour"},
        {"2000RA=05H60M DEC=+22D00.5M", "invalid RA minutes"},
        {"2000RA=05H34.5M DEC +22D00.5M", "'dec=' not specified"},
        {"2000RA=05H34.5M DEC=+91D00.5M", "invalid Dec degrees"},
        {"2000RA=05H34.5M DEC=+22 00.5", "invalid Dec degrees"},
        {"2000RA=05H34.5M DEC=+22D60M", "invalid Dec minutes"},
        {"2000RA=05H34.5M DEC=+22D00.5", "invalid Dec minutes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(ParseScriptPosition(c.command).error, c.error);
    }
}

TEST(ShellWords, QuotesGroupAndNothingIsExpanded) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"notepad", true, {"notepad"}},
        {"", true, {}},
        {"prog  a   b", true, {"prog", "a", "b"}},
        {"prog \"two words\" 'single quoted'", true, {"prog", "two words", "single quoted"}},
        {"prog $HOME $(id) `id` *.txt > out | tee &",
         true,
         {"prog", "$HOME", "$(id)", "`id`", "*.txt", ">", "out", "|", "tee", "&"}},
        {"prog a\\ b \"x\\\"y\" 'it''s'", true, {"prog", "a b", "x\"y", "its"}},
        {"prog \"$HOME\" '$HOME'", true, {"prog", "$HOME", "$HOME"}},
        {"prog pre\"mid dle\"post", true, {"prog", "premid dlepost"}},
        {"prog \"\"", true, {"prog", ""}},
        {"prog \"unterminated", false, {}},
        {"prog it's", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> words;
        EXPECT_EQ(SplitShellWords(c.text, words), c.ok);
        if (c.ok) {
            EXPECT_EQ(words, c.words);
        }
    }
}

TEST(Usage, NamesEveryKeywordAndTheEnvironment) {
    std::string text = UsageText();
    for (const ScriptKeyword& keyword : ScriptKeywords())
        EXPECT_NE(text.find(std::string("\n  ") + keyword.syntax), std::string::npos) << keyword.name;
    for (const char* word : {"NOCTA_APPDIR", "NOCTA_COMn", "NOCTA_SKYCHART", "NOCTA_DOC_URL", "--help", "--version"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(std::string(NOCTA_SOURCE_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in) << relative;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The keyword a documented command line names: the capitals just before its first "=",
// or of the whole entry when it has none.
std::string KeywordOf(const std::string& entry) {
    std::size_t end = entry.find('=');
    if (end == std::string::npos) end = entry.size();
    std::size_t start = end;
    while (start > 0 && (std::isupper(static_cast<unsigned char>(entry[start - 1])) ||
                         std::isdigit(static_cast<unsigned char>(entry[start - 1]))))
        --start;
    return entry.substr(start, end - start);
}

std::set<std::string> TableKeywords() {
    std::set<std::string> names;
    for (const ScriptKeyword& keyword : ScriptKeywords()) names.insert(keyword.name);
    return names;
}

// The manual page lists each command as a ".TP" entry between the SCRIPTS
// heading and EXIT STATUS; the help page as a row of its commands table.
TEST(Usage, ManualAndHelpPageDocumentEveryKeywordOfTheTable) {
    const std::string man = ReadSourceFile("packaging/nocta.1");
    const std::size_t from = man.find(".SH SCRIPTS"), to = man.find(".SH EXIT STATUS");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to);
    std::set<std::string> manual;
    std::istringstream lines(man.substr(from, to - from));
    for (std::string line, previous; std::getline(lines, line); previous = line)
        if (previous == ".TP") manual.insert(KeywordOf(line));
    EXPECT_EQ(manual, TableKeywords());

    const std::string page = ReadSourceFile("data/ScriptingNOCTA.htm");
    const std::size_t table = page.find("<h2 id=\"commands\">");
    ASSERT_NE(table, std::string::npos);
    const std::string rows = page.substr(table, page.find("</table>", table) - table);
    std::set<std::string> help;
    const std::regex row(R"(<tr id="[^"]*"><td>(.*?)</td>)");
    for (auto it = std::sregex_iterator(rows.begin(), rows.end(), row); it != std::sregex_iterator(); ++it)
        help.insert(KeywordOf(std::regex_replace((*it)[1].str(), std::regex("<[^>]*>"), "")));
    EXPECT_EQ(help, TableKeywords());
}

// Matching takes the first keyword that ends just before the "=": no keyword
// may end another, or the table's order would decide between them.
TEST(Usage, NoKeywordEndsAnother) {
    for (const ScriptKeyword& a : ScriptKeywords())
        for (const ScriptKeyword& b : ScriptKeywords()) {
            const std::string longer = a.name, shorter = b.name;
            if (&a == &b || shorter.size() > longer.size()) continue;
            EXPECT_NE(longer.substr(longer.size() - shorter.size()), shorter) << longer << " ends with " << shorter;
        }
}

// The manual page as its reader sees the words: roff's escapes and font changes taken out.
std::string ManualPageWords() {
    std::istringstream text(ReadSourceFile("packaging/nocta.1"));
    std::string page;
    for (std::string line; std::getline(text, line);) {
        // ".BI tcp:// HOST : PORT": the alternating-font macros join their arguments.
        static const char* const kAlternating[] = {".BI ", ".IB ", ".BR ", ".RB ", ".IR ", ".RI "};
        bool alternating = false;
        for (const char* macro : kAlternating) alternating = alternating || line.rfind(macro, 0) == 0;
        if (!alternating) {
            page += line + "\n";
            continue;
        }
        bool quoted = false;
        for (char c : line.substr(4)) {
            if (c == '"')
                quoted = !quoted;
            else if (c != ' ' || quoted)
                page += c;
        }
        page += "\n";
    }
    std::string words;
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '\\' && i + 1 < page.size()) {
            if (page[i + 1] == 'f' && i + 2 < page.size()) {
                i += 2;  // \fB, \fI, \fP, \fR
            } else {
                ++i;
                words += page[i];  // \- and the like
            }
            continue;
        }
        words += page[i];
    }
    return words;
}

TEST(Usage, HelpAndManualPageNameEveryVariableAndAddress) {
    const std::string manual = ManualPageWords();
    ASSERT_NE(manual.find(".SH ENVIRONMENT"), std::string::npos);
    for (const auto& [source, text] :
         {std::pair<const char*, std::string>{"--help", UsageText()}, {"nocta.1", manual}}) {
        for (const char* word : {// every variable and address form the README names
                                 "NOCTA_APPDIR", "NOCTA_COM", "NOCTA_GPSD_WAIT", "NOCTA_SKYCHART", "NOCTA_DOC_URL",
                                 "TZ", "tcp://HOST:PORT", "gpsd://", "gpsd://HOST", "gpsd://HOST:PORT", "/dev/ttyUSB",
                                 "INDI mount", "localhost:7624",
                                 // the sky-chart choices
                                 "auto", "kstars", "stellarium", "skychart", "none",
                                 // options, and where to go with a bug
                                 "--quiet", "--help", "--version", "https://github.com/noctas/nocta/issues",
                                 "https://github.com/noctas/nocta"}) {
            EXPECT_NE(text.find(word), std::string::npos) << source << " lacks " << word;
        }
    }
}

// ---------------------------------------------------------------- commands

// A clock whose time moves on by each pause the program takes.
class SteppingEvents : public EventPump {
public:
    explicit SteppingEvents(FakeClock& clock) : clock_(clock) {}
    void Set(int year, int month, int day, int hour, int minute, int second) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        base_ = timegm(&tm);
        elapsedMs_ = 0;
        Update();
    }
    void DoEvents() override {}
    void Sleep(int milliseconds) override {
        sleptMs += milliseconds;
        ++sleeps;
        elapsedMs_ += milliseconds;
        Update();
        if (sleeps > maxSleeps) throw std::runtime_error("waited too long");
    }
    long long sleptMs = 0;
    int sleeps = 0;
    int maxSleeps = 200000;

private:
    void Update() {
        std::time_t t = base_ + static_cast<std::time_t>(elapsedMs_ / 1000);
        std::tm tm{};
        gmtime_r(&t, &tm);
        clock_.now = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    }
    FakeClock& clock_;
    std::time_t base_ = 0;
    long long elapsedMs_ = 0;
};

struct ScriptHarness {
    ScriptHarness() {
        s.files.appDir = dir.str();
        s.files.catalogDir = dir.str();
        FillCalendarTables(s);
        FillSolarSystemTables(s);
        events.Set(2026, 5, 7, 22, 0, 0);
    }
    // Runs `script` through the command-line parser, then each of its commands in
    // order as the driver numbers them, up to the first that fails; jumps are left
    // to the caller to look at. True when every command succeeded.
    bool Run(const std::string& script) {
        s.script.active = ParseCommandLine(s, script);
        for (int16_t index = 1; index <= s.script.commandCount; ++index) {
            s.script.commandIndex = index;
            if (!ProcessScriptCommand(app, s.script.commands[static_cast<std::size_t>(index)])) return false;
        }
        return true;
    }
    std::string Log() const { return dir.Read("NOCTALOG.TXT"); }
    bool Logged(const std::string& line) const { return Log().find(line + "\r\n") != std::string::npos; }

    TempDir dir;
    FakeClock clock;
    testing::FakeDialogs dialogs;
    testing::FakeDesktop desktop;
    SteppingEvents events{clock};
    testing::FakeTimer timer;
    testing::FakeColours colours;
    Platform platform{clock, dialogs, desktop, events, timer, colours};
    App app{platform};
    ProgramState& s = app.state;
};

struct CommandCase {
    const char* command;
    bool ok;
    int exitCode;         // script.exitCode after a failure
    const char* logTail;  // what follows "Command1: <command>"
};

TEST(ScriptCommands, ErrorsAndExitCodesOfSimpleCommands) {
    const CommandCase cases[] = {
        {"FIND M31", false, 2, " Error: No 'equal sign' in command"},
        {"XYZZY=1", false, 2, " Error: Command not Recognized"},
        {"FINDER=M31", false, 2, " Error: Command not Recognized"},
        {"MINALT=0", false, 2, " Error: Invalid Minimum Altitude"},
        {"MINALT=90", false, 2, " Error: Invalid Minimum Altitude"},
        {"MINALT=1", true, 0, " Successful"},
        {"  minalt=20", true, 0, " Successful"},
        {"MINALT=2O", true, 0, " Successful"},                        // the number ends at the letter O
        {"MINALT=O2", false, 2, " Error: Invalid Minimum Altitude"},  // no leading number: 0
        {"MINMAG=-2", true, 0, " Successful"},
        {"MINMAG=90", false, 2, " Error: Invalid Minimum Magnitude"},
        {"MINMAG=12,5", true, 0, " Successful"},
        {"DATE=0", false, 2, " Error: Invalid date"},
        {"DATE=31", true, 0, " Successful"},
        {"DATE=32", false, 2, " Error: Invalid date"},
        {"SLEEP=0", false, 2, " Error: Invalid Interval"},
        {"SLEEP=86400", false, 2, " Error: Invalid Interval"},
        {"SLEEP=-1", false, 2, " Error: Invalid Interval"},
        {"EXIT=24:00", false, 2, " Error: Invalid time format: invalid hour"},
        {"WAIT=22", false, 2, " Error: Invalid time format - no ':'"},
        {"COMMAND=0", false, 2, " Error: Invalid Command Number"},
        {"COMMAND=2", false, 2, " Error: Invalid Command Number"},
        {"PLANET=10", false, 2, " Error: Invalid Planet Number"},
        {"PLANET=-1", false, 2, " Error: Invalid Planet Number"},
        {"GOTO=1", false, 2, " Error: Invalid telescope selection for automation"},
        {"SHELL=", false, 2, " Error: Error Running Program"},
        {"FIND=", false, 2, " Error: Object not found in FULL.NCT"},
        {"NAME2=Virgo", true, 0, " Successful"},
        {"STAY=1", true, 0, " Successful"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ScriptHarness h;
        bool ok = h.Run(c.command);
        EXPECT_EQ(ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(h.s.script.exitCode, c.exitCode);
        }
        EXPECT_FALSE(h.s.script.commandBusy);
        EXPECT_TRUE(h.Logged(std::string("Command1: ") + c.command + c.logTail)) << h.Log();
        EXPECT_TRUE(h.dialogs.messagesShown.empty());
        EXPECT_TRUE(h.dialogs.inputsAsked.empty());
    }
    // An empty command, as the driver reads past a script's end, is no command either.
    ScriptHarness h;
    h.s.script.commandIndex = 1;
    EXPECT_FALSE(ProcessScriptCommand(h.app, ""));
    EXPECT_EQ(h.s.script.exitCode, 2);
    EXPECT_TRUE(h.Logged("Command1:  Error: No 'equal sign' in command")) << h.Log();
}

TEST(ScriptCommands, SettingsMadeBeforeACheckFailsStayMade) {
    ScriptHarness h;
    EXPECT_FALSE(h.Run("MINALT=0"));
    EXPECT_EQ(h.s.search.minAltitude, 0.0f);
    EXPECT_FALSE(h.Run("EXIT=24:10"));
    EXPECT_EQ(h.s.script.exitHour, 24);
    EXPECT_TRUE(h.Run("MINMAG=12.5"));
    EXPECT_DOUBLE_EQ(h.s.search.faintestMagnitude, 12.5);
    EXPECT_TRUE(h.Run("NAME2=Virgo Cl"));
    EXPECT_EQ(h.s.search.secondName, "Virgo Cl");
    EXPECT_TRUE(h.Run("date=31"));
    EXPECT_EQ(h.s.script.waitDay, 31);
}

TEST(ScriptCommands, GeneralLineShowsTheCommandAndIsClearedOnSuccess) {
    ScriptHarness h;
    EXPECT_FALSE(h.Run("MINALT=1;MINALT=0"));
    EXPECT_EQ(h.app.mainWindow.generalNote.caption, "Processing Command2:  MINALT=0");
    EXPECT_TRUE(h.Run("MINALT=1;MINALT=5"));
    EXPECT_EQ(h.app.mainWindow.generalNote.caption, "");
}

TEST(ScriptCommands, CommandJumpsAndItsLogNamesTheCommandThatRan) {
    ScriptHarness h;
    ASSERT_TRUE(h.Run("MINALT=10;SLEEP=1;COMMAND=1"));
    EXPECT_EQ(h.s.script.commandIndex, 0);  // the driver advances it to 1
    EXPECT_TRUE(h.Logged("Command3: COMMAND=1 Successful"));
    ASSERT_TRUE(h.Run("MINALT=10;COMMAND=2"));
    EXPECT_EQ(h.s.script.commandIndex, 1);
}

TEST(ScriptCommands, StayHandsTheProgramBackAndRestartsTheLogHeader) {
    ScriptHarness h;
    ASSERT_TRUE(h.Run("STAY=1"));
    EXPECT_FALSE(h.s.script.active);
    EXPECT_TRUE(h.s.files.lastLogName.empty());
}

TEST(ScriptCommands, ExitTimeEndsTheScriptBeforeTheCommandRuns) {
    ScriptHarness h;
    h.events.Set(2026, 5, 7, 23, 45, 0);
    h.s.script.active = ParseCommandLine(h.s, "EXIT=23:30;MINALT=20;MINMAG=5");
    h.s.script.commandIndex = 1;
    ASSERT_TRUE(ProcessScriptCommand(h.app, h.s.script.commands[1]));
    h.s.script.commandIndex = 2;
    EXPECT_FALSE(ProcessScriptCommand(h.app, h.s.script.commands[2]));
    EXPECT_EQ(h.s.script.exitCode, 1);
    EXPECT_EQ(h.s.script.commandIndex, 3);
    EXPECT_EQ(h.s.search.minAltitude, -90.0f);  // not run
    EXPECT_TRUE(h.Logged("Exit time detected"));
    EXPECT_EQ(h.Log().find("Command2: MINALT=20"), std::string::npos);
}

TEST(ScriptCommands, SleepPausesOnceForTheRoundedMilliseconds) {
    ScriptHarness h;
    ASSERT_TRUE(h.Run("SLEEP=0.5"));
    EXPECT_EQ(h.events.sleptMs, 500);
    EXPECT_EQ(h.events.sleeps, 1);
    EXPECT_TRUE(h.timer.running);
    std::string log = h.Log();
    auto start = log.find("Command1: SLEEP=0.5 Start Sleeping\r\n");
    ASSERT_NE(start, std::string::npos);
    EXPECT_NE(log.find("Command1: SLEEP=0.5 Successful\r\n", start), std::string::npos);

    ScriptHarness g;
    ASSERT_TRUE(g.Run("SLEEP=0.0004"));  // rounds to no pause at all, still a valid interval
    EXPECT_EQ(g.events.sleptMs, 0);
}

TEST(ScriptCommands, WaitReturnsOnePauseAfterTheMatchingReading) {
    ScriptHarness h;
    h.events.Set(2026, 5, 7, 22, 4, 58);
    ASSERT_TRUE(h.Run("WAIT=22:05"));
    // Readings at 0, 450, ... 2250 ms; 2250 shows 22:05:00, then one more pause.
    EXPECT_EQ(h.events.sleptMs, 2700);
    EXPECT_EQ(h.events.sleeps, 6);
    EXPECT_EQ(h.clock.now.minute, 5);
    EXPECT_TRUE(h.timer.running);
    EXPECT_TRUE(h.Logged("Command1: WAIT=22:05 Start Waiting"));
    EXPECT_TRUE(h.Logged("Command1: WAIT=22:05 Successful"));
}

TEST(ScriptCommands, WaitSeesEverySecondAndHonoursTheDay) {
    ScriptHarness h;
    h.events.Set(2026, 5, 30, 23, 59, 0);
    h.s.script.active = ParseCommandLine(h.s, "DATE=31;WAIT=00:00:07");
    h.s.script.commandIndex = 1;
    ASSERT_TRUE(ProcessScriptCommand(h.app, h.s.script.commands[1]));
    h.s.script.commandIndex = 2;
    ASSERT_TRUE(ProcessScriptCommand(h.app, h.s.script.commands[2]));
    EXPECT_EQ(h.clock.now.day, 31);
    EXPECT_EQ(h.clock.now.hour, 0);
    EXPECT_EQ(h.clock.now.second, 7);  // returned within one pause of the matching second
}

TEST(ScriptCommands, WaitForADayTheMonthLacksEndsAtTheExitTime) {
    ScriptHarness h;
    h.events.Set(2026, 4, 30, 21, 0, 0);  // April has no 31st
    h.s.script.active = ParseCommandLine(h.s, "EXIT=23:00;DATE=31;WAIT=22:00");
    for (int i = 1; i <= 2; ++i) {
        h.s.script.commandIndex = static_cast<int16_t>(i);
        ASSERT_TRUE(ProcessScriptCommand(h.app, h.s.script.commands[i]));
    }
    h.s.script.commandIndex = 3;
    EXPECT_FALSE(ProcessScriptCommand(h.app, h.s.script.commands[3]));
    EXPECT_EQ(h.s.script.exitCode, 1);
    EXPECT_EQ(h.clock.now.hour, 23);
    EXPECT_EQ(h.clock.now.minute, 0);
    EXPECT_TRUE(h.Logged("Command3: WAIT=22:00 Start Waiting"));
    EXPECT_TRUE(h.Logged("Exit time detected"));
}

TEST(ScriptCommands, GoToRefusesWithoutTelescopeOrVisibleObject) {
    struct Case {
        int type;
        int status;
        double altitude;
        const char* error;
    };
    const Case cases[] = {
        {0, 1, 45, "Invalid telescope selection for automation"},
        {3, 1, 45, "Invalid telescope selection for automation"},
        {1, 0, 45, "No object selected or object not visible"},
        {4, 1, 0, "No object selected or object not visible"},
        {4, 1, 0.999, "No object selected or object not visible"},
        {4, 1, -0.5, "No object selected or object not visible"},
        {4, 2, -12, "No object selected or object not visible"},
    };
    for (const auto& c : cases) {
        ScriptHarness h;
        h.s.telescope.protocol = static_cast<ScopeProtocol>(c.type);
        h.s.object.source = static_cast<ObjectSource>(c.status);
        h.s.object.apparentAltitude = c.altitude;
        EXPECT_FALSE(h.Run("GOTO=1"));
        EXPECT_TRUE(h.Logged(std::string("Command1: GOTO=1 Error: ") + c.error)) << c.error;
    }
}

// ---------------------------------------------------------------- SHELL

std::filesystem::path WriteProgram(const TempDir& dir, const std::string& name, mode_t mode) {
    auto path = dir.Write(name, "#!/bin/sh\nexit 0\n");
    chmod(path.c_str(), mode);
    return path;
}

TEST(ScriptShell, StartsAProgramWithWordsNeverInterpreted) {
    ScriptHarness h;
    auto program = WriteProgram(h.dir, "bin/recorder", 0755);
    ASSERT_TRUE(h.Run("SHELL=" + program.string() + " \"two words\" $HOME $(id) *.txt > out | x 'a b'"));
    ASSERT_EQ(h.desktop.started.size(), 1u);
    EXPECT_EQ(h.desktop.started[0].program, program.string());
    std::vector<std::string> expected = {"two words", "$HOME", "$(id)", "*.txt", ">", "out", "|", "x", "a b"};
    EXPECT_EQ(h.desktop.started[0].arguments, expected);
    EXPECT_TRUE(h.desktop.opened.empty());
}

TEST(ScriptShell, BareNamesAreFoundOnPathAndDocumentsAreOpened) {
    ScriptHarness h;
    auto program = WriteProgram(h.dir, "bin/notepad", 0755);
    h.desktop.environment["PATH"] = "/nonexistent:" + (h.dir.path() / "bin").string();
    ASSERT_TRUE(h.Run("SHELL=notepad"));
    ASSERT_EQ(h.desktop.started.size(), 1u);
    EXPECT_EQ(h.desktop.started[0].program, program.string());
    EXPECT_TRUE(h.desktop.started[0].arguments.empty());

    auto document = h.dir.Write("MATCHES.TXT", "matches\r\n");
    ASSERT_TRUE(h.Run("SHELL=MATCHES.TXT"));  // found in files.appDir, not executable
    ASSERT_EQ(h.desktop.opened.size(), 1u);
    EXPECT_EQ(h.desktop.opened[0], document.string());

    ASSERT_TRUE(h.Run("SHELL=" + WriteProgram(h.dir, "notes.txt", 0644).string()));
    EXPECT_EQ(h.desktop.opened.size(), 2u);
    EXPECT_EQ(h.desktop.started.size(), 1u);
}

TEST(ScriptShell, FailuresAreErrorRunningProgram) {
    const char* commands[] = {"SHELL=no-such-program-here", "SHELL=/no/such/file", "SHELL=prog \"unclosed"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        ScriptHarness h;
        EXPECT_FALSE(h.Run(command));
        EXPECT_EQ(h.s.script.exitCode, 2);
        EXPECT_TRUE(h.Logged(std::string("Command1: ") + command + " Error: Error Running Program"));
        EXPECT_TRUE(h.desktop.started.empty());
    }
    ScriptHarness h;
    auto program = WriteProgram(h.dir, "prog", 0755);
    h.desktop.startSucceeds = false;
    EXPECT_FALSE(h.Run("SHELL=" + program.string()));
    EXPECT_TRUE(h.Logged("Command1: SHELL=" + program.string() + " Error: Error Running Program"));
}

// ---------------------------------------------------------------- objects

TEST(ScriptObjects, PositionCommandBecomesTheCurrentObject) {
    ScriptHarness h;
    h.s.object.name5 = "old name";
    h.s.object.magnitudeText = "4.5";
    h.s.object.position.decSign = -1;  // left by an earlier object: must not leak into this one
    h.app.mainWindow.solarSystemList.selected = 4;
    ASSERT_TRUE(h.Run("MINALT=5;MINMAG=12;2000RA=05H34.5M DEC=+22D00.5M"));
    EXPECT_EQ(h.s.object.source, ObjectSource::Found);
    EXPECT_EQ(h.s.object.body, Body::None);
    EXPECT_EQ(h.app.mainWindow.solarSystemList.selected, -1);
    EXPECT_EQ(h.s.object.name1, "RA=05H34.5M");
    EXPECT_EQ(h.s.object.name2, "DEC=+22D00.5M");
    EXPECT_EQ(h.s.object.name3, "Epoch 2000");
    EXPECT_EQ(h.s.object.name4, "ScriptCmd=3");
    EXPECT_EQ(h.s.object.name5, "");
    EXPECT_EQ(h.s.object.magnitudeText, "");
    EXPECT_EQ(h.s.object.catalogEpoch, 2000);
    EXPECT_EQ(h.s.object.position.decSign, 1);
    EXPECT_FALSE(h.s.object.riseSetValid);
    // Precessed from 2000 to 2026: the Crab drifts east by about 1.5 minutes of RA.
    EXPECT_EQ(h.s.object.position.raHours, 5);
    EXPECT_NEAR(h.s.object.position.raMinutes, 36.0, 0.3);
    EXPECT_EQ(h.s.object.position.decDegrees, 22);
}

TEST(ScriptObjects, PositionErrorsKeepTheEpoch) {
    ScriptHarness h;
    EXPECT_FALSE(h.Run("1950RA=05H34.5M DEC=+22D00.5"));
    EXPECT_EQ(h.s.object.catalogEpoch, 1950);
    EXPECT_TRUE(h.Logged("Command1: 1950RA=05H34.5M DEC=+22D00.5 Error: invalid Dec minutes"));
    EXPECT_FALSE(h.Run("2000RA=05 34.5"));
    EXPECT_TRUE(h.Logged("Command1: 2000RA=05 34.5 Error: 'hour' not specified"));
}

TEST(ScriptObjects, PlanetMakesTheBodyCurrent) {
    ScriptHarness h;
    h.app.mainWindow.solarSystemList.items = {"Sun",     "Mercury", "Venus",  "Moon",    "Mars",
                                              "Jupiter", "Saturn",  "Uranus", "Neptune", "Pluto"};
    ASSERT_TRUE(h.Run("PLANET=5"));
    EXPECT_EQ(h.s.object.body, Body::Jupiter);
    EXPECT_EQ(h.app.mainWindow.solarSystemList.selected, 5);
    EXPECT_EQ(h.s.object.name1, "Jupiter");
    // The body computation comes last and writes the elongation into the third name.
    EXPECT_TRUE(h.s.object.name3.find("Evening") != std::string::npos ||
                h.s.object.name3.find("Morning") != std::string::npos);
    EXPECT_EQ(h.s.object.name4, std::string(12, ' '));
    EXPECT_NE(h.s.object.source, ObjectSource::None);
    EXPECT_TRUE(h.Logged("Command1: PLANET=5 Successful"));
}

}  // namespace
}  // namespace nocta
