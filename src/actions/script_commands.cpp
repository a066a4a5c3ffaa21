#include "actions/script_commands.h"
#include "actions/precise_setting.h"

#include "kernel/script_parsing.h"

#include "devices/program_files.h"

#include <filesystem>

#include "actions/catalog_record.h"
#include "actions/goto.h"
#include "actions/observing_log.h"
#include "actions/scope_families.h"
#include "actions/search.h"
#include "actions/solar_system_list.h"
#include "actions/sun_safety.h"
#include "kernel/horizon.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/catalog_files.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/platform.h"
#include "state/script_run.h"
#include "state/search_state.h"
#include "state/solar_system.h"
#include "state/telescope_settings.h"
#include "state/transforms.h"

namespace nocta {

namespace {

namespace fs = std::filesystem;

constexpr int kWaitPollMs = 450;
const char* const kBodyNames[] = {"Sun",     "Mercury", "Venus",  "Moon",    "Mars",
                                  "Jupiter", "Saturn",  "Uranus", "Neptune", "Pluto"};

std::string Number(int value) { return std::to_string(value); }

// The clock's hour and minute as numbers, as the displays hold them.
int ClockHour(const ProgramState& s) { return RoundToInt16(s.clock.hour); }
int ClockMinute(const ProgramState& s) { return RoundToInt16(s.clock.minute); }
int ClockSecond(const ProgramState& s) { return RoundToInt16(s.clock.second); }
int ClockDay(const ProgramState& s) { return RoundToInt16(s.clock.day); }

bool ExitTimeNow(const ProgramState& s) {
    return s.script.exitHour >= 0 &&
           ExitTimeReached(s.script.exitHour, s.script.exitMinute, ClockHour(s), ClockMinute(s));
}

}  // namespace

// Everything one command needs while it runs.
struct ScriptCommandRun {
    ScriptCommandRun(App& appIn, const std::string& commandIn)
        : app(appIn), s(appIn.state), command(commandIn), upper(UpperCase(commandIn)) {}
    App& app;
    ProgramState& s;
    const std::string& command;  // as written: arguments keep their case
    std::string upper;           // for keyword and marker matching
    std::size_t e = 0;           // 1-based position of the first "="
    int index = 0;               // number of the command being run, for its log lines
    std::string error;
    bool exitTime = false;  // the exit time ended a wait

    std::string Argument() const { return e ? command.substr(e) : std::string(); }
    void Fail(const std::string& text, int code = 2) {
        s.script.exitCode = static_cast<int16_t>(code);
        error = text;
    }
    void Log(const std::string& text, bool isError = false) {
        WriteLogEntry(app.state, app.platform.dialogs, app.platform.console, text, isError);
    }
    std::string Prefix() const { return "Command" + Number(index) + ": " + command; }
};

namespace {

using Run = ScriptCommandRun;

void DoCat(Run& r, const ScriptArgument& a) {
    r.s.files.catalogFileName = a.text;
    if (!OpenCatalog(r.app)) r.Fail("Cannot Open Catalog " + r.s.files.catalogFileName);
}

void DoFind(Run& r, const ScriptArgument& a) {
    // An empty pattern would make the search ask for a name; a script never asks.
    const std::string& pattern = a.text;
    const bool found = !pattern.empty() && StartSearch(r.app, pattern, r.s.search.secondName);
    // A full disk or a bad matches file is no missing object, and no success either: the
    // script's next step may read the matches.
    if (!pattern.empty() && r.s.search.catalogOpen && r.app.search.matches.Failed())
        r.Fail("CANNOT OPEN TEMPORARY OUTPUT FILE " + r.s.files.matchesFileName);
    else if (!found)
        r.Fail("Object not found in " + r.s.files.catalogFileName);
}

void DoMatch(Run& r, const ScriptArgument&) {
    if (!NextMatch(r.app)) r.Fail("Match not found", 1);
}

void DoMinAlt(Run& r, const ScriptArgument& a) {
    double value = a.number;
    r.s.search.minAltitude = static_cast<float>(value);
    if (!(value >= 1 && value < 90)) r.Fail("Invalid Minimum Altitude");
}

void DoMinMag(Run& r, const ScriptArgument& a) {
    double value = a.number;
    r.s.search.faintestMagnitude = value;
    if (!(value >= -2 && value < 90)) r.Fail("Invalid Minimum Magnitude");
}

void DoDate(Run& r, const ScriptArgument& a) {
    r.s.script.waitDay = RoundToInt16(a.number);
    if (r.s.script.waitDay < 1 || r.s.script.waitDay > 31) r.Fail("Invalid date");
}

void DoWait(Run& r, const ScriptArgument& a) {
    const ScriptClockTime& t = a.time;
    if (!t.error.empty()) {
        r.Fail(t.error);
        return;
    }
    r.Log(r.Prefix() + " Start Waiting");
    auto& s = r.s;
    r.app.platform.timer.Start();
    // Every 450 ms, so each second of the day is seen at least once.
    for (;;) {
        bool over = ClockHour(s) == t.hour && ClockMinute(s) == t.minute && ClockSecond(s) == t.second &&
                    (s.script.waitDay == 0 || ClockDay(s) == s.script.waitDay);
        r.app.platform.events.Sleep(kWaitPollMs);
        ReadSystemClock(r.app.platform.clock, r.app.state.clock, r.app.state.object);
        if (over) return;
        // A time that never comes (a 31st in a short month) must not outlast the exit time.
        if (ExitTimeNow(s)) {
            r.exitTime = true;
            return;
        }
    }
}

void DoSleep(Run& r, const ScriptArgument& a) {
    double seconds = a.number;
    if (!(seconds > 0 && seconds < 86400)) {
        r.Fail("Invalid Interval");
        return;
    }
    r.Log(r.Prefix() + " Start Sleeping");
    r.app.platform.timer.Start();
    r.app.platform.events.Sleep(static_cast<int>(RoundHalfEven(seconds * 1000)));
}

void DoExit(Run& r, const ScriptArgument& a) {
    const ScriptClockTime& t = a.time;
    if (t.hourRead) r.s.script.exitHour = t.hour;
    if (t.minuteRead) r.s.script.exitMinute = t.minute;
    if (!t.error.empty()) r.Fail(t.error);
}

void DoGoTo(Run& r, const ScriptArgument&) {
    auto& s = r.s;
    if (!FamilyOf(s.telescope.protocol).scriptGoTo) {
        r.Fail("Invalid telescope selection for automation");
    } else if (s.object.source == ObjectSource::None || !UpAtLeastOneWholeDegree(s.object.apparentAltitude)) {
        r.Fail("No object selected or object not visible");
    } else if (!SunSafetyAllowsGoTo(r.app.state, r.app.platform.dialogs)) {
        r.Fail("Object too close to the Sun - Goto refused");
    } else if (std::string failure; !GoToCurrentObject(r.app, &failure)) {
        // What the mount or its server said goes into the log line.
        r.Fail(failure.empty() ? "error processing Goto command" : "error processing Goto command: " + failure);
    }
}

// A bare name is looked up on PATH for programs, then as a file in the
// working folder and in files.appDir; a name with a "/" is taken as it stands.
void DoShell(Run& r, const ScriptArgument& a) {
    const std::vector<std::string>& words = a.words;
    if (!a.wordsValid || words.empty() || words.front().empty()) {
        r.Fail("Error Running Program");
        return;
    }
    std::string program = words.front();
    std::vector<std::string> arguments(words.begin() + 1, words.end());
    Desktop& desktop = r.app.platform.desktop;
    bool started = false;
    std::error_code ec;
    if (program.find("://") != std::string::npos) {
        started = desktop.OpenDocument(program);
    } else if (program.find('/') != std::string::npos) {
        if (IsExecutableFile(program))
            started = desktop.StartProgram(program, arguments);
        else if (fs::exists(program, ec))
            started = desktop.OpenDocument(program);
    } else {
        std::string found = FindOnPath(desktop.Environment("PATH"), program);
        if (!found.empty()) started = desktop.StartProgram(found, arguments);
        if (!started) {
            for (const fs::path& candidate : {fs::path(program), fs::path(r.s.files.appDir) / program}) {
                if (started || !fs::exists(candidate, ec)) continue;
                started = IsExecutableFile(candidate) ? desktop.StartProgram(candidate.string(), arguments)
                                                      : desktop.OpenDocument(candidate.string());
                break;
            }
        }
    }
    if (!started) r.Fail("Error Running Program");
}

void DoPlanet(Run& r, const ScriptArgument& a) {
    int16_t body = RoundToInt16(a.number);
    if (body < 0 || body > 9) {
        r.Fail("Invalid Planet Number");
        return;
    }
    auto& s = r.s;
    s.object.body = static_cast<Body>(body);
    r.app.mainWindow.solarSystemList.selected = body;
    OnBodyChosen(r.app, static_cast<Body>(body));
    s.object.name1 = kBodyNames[body];
    s.object.name3 = std::string(12, ' ');
    s.object.name4 = std::string(12, ' ');
    ComputeSolarSystemObject(r.app.state);
}

void DoPosition(Run& r, const ScriptArgument& a) {
    auto& s = r.s;
    const ScriptPosition& p = a.position;
    if (p.epochRead) s.object.catalogEpoch = p.epoch;
    if (p.namesRead) {
        s.object.body = Body::None;
        r.app.mainWindow.solarSystemList.selected = -1;
        s.object.name1 = p.name1;
        s.object.name3 = "Epoch " + p.epochText;
        s.object.name4 = "ScriptCmd=" + Number(r.index);
    }
    if (!p.error.empty()) {
        r.Fail(p.error);
        return;
    }
    s.object.raText = p.raText;
    s.object.position.raHours = p.raHours;
    s.object.position.raMinutes = p.raMinutes;
    s.object.decText = p.decText;
    s.object.position.decDegrees = p.decDegrees;
    s.object.position.decMinutes = p.decMinutes;
    // Set before the precession, which reads it: a stale sign would flip a position just south of the equator.
    s.object.position.decSign = p.decSign;
    s.object.name2 = p.name2;
    // A typed position has no fifth name and no magnitude of its own.
    s.object.name5.clear();
    s.object.magnitudeText.clear();
    s.object.magnitude = 99;
    s.object.source = ObjectSource::Found;
    s.object.riseSetValid = false;
    ComputeTimes(s);  // the epoch of date and the sidereal time of this instant
    s.object.precessFromEpoch = s.object.catalogEpoch;
    s.object.precessToEpoch = s.clock.epochOfDate;
    PrecessCurrentObject(s);
    if (s.object.position.decSign == -1 && !s.object.decText.empty()) s.object.decText[0] = '-';
    ComputeAltAz(s);
}

void DoCommand(Run& r, const ScriptArgument& a) {
    int16_t target = RoundToInt16(a.number);
    if (target >= 1 && target <= r.s.script.commandCount)
        r.s.script.commandIndex = static_cast<int16_t>(target - 1);
    else
        r.Fail("Invalid Command Number");
}

void DoPrecise(Run& r, const ScriptArgument& a) {
    std::optional<bool> on = ParseOnOff(a.text);
    if (!on) {
        r.Fail("Invalid Precise Setting");
        return;
    }
    SetPrecisePositions(r.app.state, r.app.mainWindow, *on);
}

// Hands the script back to the user: the window stays and the log starts a new header.
void DoStay(Run& r, const ScriptArgument&) {
    r.s.script.active = false;
    r.s.script.commandLineHasScript = false;  // the window is the user's from here on
}

void DoName2(Run& r, const ScriptArgument& a) { r.s.search.secondName = a.text; }

// The argument parsers: each reads what its keywords need from the command.
ScriptArgument TextArgument(const std::string&, const std::string& argument) { return {.text = argument}; }

ScriptArgument NumberArgument(const std::string&, const std::string& argument) {
    return {.text = argument, .number = NumericValue(argument)};
}

ScriptArgument WaitArgument(const std::string& command, const std::string& argument) {
    return {.text = argument, .time = ParseScriptClockTime(command, true)};
}

ScriptArgument ExitArgument(const std::string& command, const std::string& argument) {
    return {.text = argument, .time = ParseScriptClockTime(command, false)};
}

ScriptArgument PositionArgument(const std::string& command, const std::string& argument) {
    return {.text = argument, .position = ParseScriptPosition(command)};
}

ScriptArgument ShellArgument(const std::string&, const std::string& argument) {
    ScriptArgument a{.text = argument};
    a.wordsValid = SplitShellWords(argument, a.words);
    return a;
}

bool KeywordMatches(const std::string& upper, std::size_t equalPos, const ScriptKeyword& keyword) {
    std::size_t n = std::char_traits<char>::length(keyword.name);
    return equalPos > keyword.before + n && upper.compare(equalPos - 1 - n, n, keyword.name) == 0;
}

// Columns of the usage text: the syntax in 20, then its meaning.
constexpr std::size_t kUsageIndent = 2, kUsageSyntaxWidth = 20;

}  // namespace

const std::vector<ScriptKeyword>& ScriptKeywords() {
    static const std::vector<ScriptKeyword> keywords = {
        {.name = "CAT",
         .parse = TextArgument,
         .run = DoCat,
         .syntax = "CAT=file",
         .meaning = "open a catalog in the catalog folder"},
        {.name = "NAME2",
         .parse = TextArgument,
         .run = DoName2,
         .syntax = "NAME2=pattern",
         .meaning = "second name for the following FIND"},
        {.name = "MINALT",
         .parse = NumberArgument,
         .run = DoMinAlt,
         .syntax = "MINALT=degrees",
         .meaning = "lowest altitude of a found object (1 to 89)"},
        {.name = "MINMAG",
         .parse = NumberArgument,
         .run = DoMinMag,
         .syntax = "MINMAG=magnitude",
         .meaning = "faintest magnitude of a found object (-2 to 89)"},
        {.name = "FIND",
         .parse = TextArgument,
         .run = DoFind,
         .syntax = "FIND=pattern",
         .meaning = "search the catalog by name (wildcard *)"},
        {.name = "MATCH",
         .parse = TextArgument,
         .run = DoMatch,
         .syntax = "MATCH=1",
         .meaning = "the next match of the last FIND"},
        {.name = "PLANET",
         .parse = NumberArgument,
         .run = DoPlanet,
         .syntax = "PLANET=n",
         .meaning = "Sun 0, Mercury 1, Venus 2, Moon 3, Mars 4, Jupiter 5,\n"
                    "Saturn 6, Uranus 7, Neptune 8, Pluto 9"},
        // Its four-digit epoch comes before the keyword.
        {.name = "RA",
         .before = 4,
         .parse = PositionArgument,
         .run = DoPosition,
         .syntax = "yyyyRA=hhHmm.mM DEC=+ddDmm.mM",
         .meaning = "a position of epoch yyyy, e.g. 2000RA=05H34.5M DEC=+22D00.5M"},
        {.name = "GOTO",
         .parse = TextArgument,
         .run = DoGoTo,
         .syntax = "GOTO=1",
         .meaning = "slew the telescope to the current object"},
        {.name = "DATE",
         .parse = NumberArgument,
         .run = DoDate,
         .syntax = "DATE=day",
         .meaning = "day of the month for the following WAITs"},
        {.name = "WAIT",
         .parse = WaitArgument,
         .run = DoWait,
         .syntax = "WAIT=hh:mm[:ss]",
         .meaning = "wait for that time of day"},
        {.name = "SLEEP",
         .parse = NumberArgument,
         .run = DoSleep,
         .syntax = "SLEEP=seconds",
         .meaning = "pause (fractions allowed, below 86400)"},
        {.name = "EXIT",
         .parse = ExitArgument,
         .run = DoExit,
         .syntax = "EXIT=hh:mm",
         .meaning = "end the script from that time on (exit code 1)"},
        {.name = "COMMAND",
         .parse = NumberArgument,
         .run = DoCommand,
         .syntax = "COMMAND=n",
         .meaning = "continue with command n"},
        {.name = "SHELL",
         .parse = ShellArgument,
         .run = DoShell,
         .syntax = "SHELL=program args",
         .meaning = "start a program (no shell; quotes group words)"},
        {.name = "STAY",
         .parse = TextArgument,
         .run = DoStay,
         .syntax = "STAY=1",
         .meaning = "stop the script and keep the window open"},
        {.name = "PRECISE",
         .parse = TextArgument,
         .run = DoPrecise,
         .syntax = "PRECISE=1|0",
         .meaning = "precise positions on (apparent places of date) or off"},
    };
    return keywords;
}

std::string UsageText() {
    std::string text =
        "Usage: nocta [--quiet] [--] [SCRIPT]\n"
        "       nocta --help | --version\n"
        "\n"
        "Without SCRIPT the program opens its window. SCRIPT is one argument of up to\n"
        "25 commands KEYWORD=ARGUMENT separated by \";\"; they run one per refresh with\n"
        "the window hidden, are logged to NOCTALOG.TXT, and the program ends with exit\n"
        "code 0 (all done), 1 (no further match, or the exit time) or 2 (an error).\n"
        "Each line written to the log is shown on standard output, an error line on\n"
        "standard error too.\n"
        "Example: nocta \"CAT=FULL.NCT;MINALT=20;FIND=M 57;WAIT=22:05;GOTO=1\"\n"
        "\n"
        "Options:\n"
        "  --quiet             a script run shows none of its log lines\n"
        "  --                  ends the options: every argument after it is the script\n"
        "  --help              this text\n"
        "  --version           the version and the licence\n"
        "\n"
        "Commands:\n";
    const std::string margin(kUsageIndent + kUsageSyntaxWidth, ' ');
    for (const ScriptKeyword& keyword : ScriptKeywords()) {
        const std::size_t start = text.size();
        text.append(kUsageIndent, ' ').append(keyword.syntax);
        // A syntax too wide for its column puts the meaning on the next line.
        const std::size_t width = text.size() - start;
        if (width < margin.size())
            text.append(margin.size() - width, ' ');
        else
            text.append("\n").append(margin);
        for (const char* c = keyword.meaning; *c; ++c) {
            text += *c;
            if (*c == '\n') text += margin;
        }
        text += '\n';
    }
    text +=
        "\n"
        "Environment:\n"
        "  NOCTA_APPDIR        folder of the home file, catalogs, logs and guide\n"
        "                      (default $XDG_DATA_HOME/nocta or ~/.local/share/nocta)\n"
        "  NOCTA_COMn          serial port n: a device (/dev/ttyACM0), tcp://HOST:PORT\n"
        "                      (a Wi-Fi adapter or a serial bridge) or gpsd://,\n"
        "                      gpsd://HOST, gpsd://HOST:PORT (gpsd, port 2947 unless\n"
        "                      given); else the file AppDir/COMn (a link to the device,\n"
        "                      or one such address as its line), else /dev/ttyUSB(n-1)\n"
        "  NOCTA_GPSD_WAIT     seconds to wait for gpsd's first fix (default 60)\n"
        "  NOCTA_SKYCHART      the sky chart that shows the current object: auto (the\n"
        "                      default: a running one, else the first installed),\n"
        "                      kstars, stellarium, skychart or none\n"
        "  NOCTA_DOC_URL       documentation address of the help window\n"
        "  TZ                  time zone of the clock (default: the computer's)\n"
        "\n"
        "A mount under an INDI server: choose \"INDI mount\" in the telescope window and\n"
        "give the server as HOST or HOST:PORT (default localhost:7624) and the device.\n"
        "\n"
        "Report bugs to: <https://github.com/noctas/nocta/issues>\n"
        "Home page: <https://github.com/noctas/nocta>\n";
    return text;
}

bool ProcessScriptCommand(App& app, const std::string& command) {
    auto& s = app.state;
    s.script.commandBusy = true;
    ScriptCommandRun r(app, command);
    r.index = s.script.commandIndex;
    r.e = InStr(1, command, '=');
    bool result = false;

    app.mainWindow.generalNote.caption = "Processing Command" + Number(r.index) + ":  " + command;
    if (r.e == 0) r.Fail("No 'equal sign' in command");

    ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
    if (ExitTimeNow(s)) {
        s.script.commandIndex = s.script.commandCount;
        s.script.commandBusy = false;
        r.Log("Exit time detected");
        s.script.exitCode = 1;
        return false;
    }

    bool recognised = false;
    for (const ScriptKeyword& keyword : ScriptKeywords()) {
        if (!KeywordMatches(r.upper, r.e, keyword)) continue;
        recognised = true;
        keyword.run(r, keyword.parse(command, r.Argument()));
        break;
    }
    if (r.exitTime) {
        s.script.commandIndex = s.script.commandCount;
        s.script.commandBusy = false;
        r.Log("Exit time detected");
        s.script.exitCode = 1;
        return false;
    }
    if (!recognised) {
        s.script.exitCode = 2;
        if (r.error.empty()) r.error = "Command not Recognized";
    }

    ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
    if (!r.error.empty()) {
        r.Log(r.Prefix() + " Error: " + r.error, true);
    } else {
        r.Log(r.Prefix() + " Successful");
        result = true;
        app.mainWindow.generalNote.caption.clear();
        if (!s.script.active) s.files.lastLogName.clear();
    }
    s.script.commandBusy = false;
    return result;
}

}  // namespace nocta
