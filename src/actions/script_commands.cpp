#include "actions/script_commands.h"
#include "actions/precise_setting.h"

#include "kernel/script_parsing.h"

#include "devices/program_files.h"

#include <filesystem>

#include "actions/catalog_record.h"
#include "actions/goto.h"
#include "actions/observing_log.h"
#include "actions/search.h"
#include "actions/solar_system_list.h"
#include "actions/sun_safety.h"
#include "devices/scope_goto.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/clock.h"
#include "state/solar_system.h"
#include "state/transforms.h"

namespace nocta {

namespace {

namespace fs = std::filesystem;

constexpr int kWaitPollMs = 450;
const char* const kBodyNames[] = {"Sun",     "Mercury", "Venus",  "Moon",    "Mars",
                                  "Jupiter", "Saturn",  "Uranus", "Neptune", "Pluto"};

std::string Number(int value) { return std::to_string(value); }

bool KeywordMatches(const std::string& upper, std::size_t equalPos, const char* keyword) {
    std::size_t n = std::char_traits<char>::length(keyword);
    return equalPos > n && upper.compare(equalPos - 1 - n, n, keyword) == 0;
}

// The clock's hour and minute as numbers, as the displays hold them.
int ClockHour(const ProgramState& s) { return RoundToInt16(NumericValue(s.clock.hourText)); }
int ClockMinute(const ProgramState& s) { return RoundToInt16(NumericValue(s.clock.minuteText)); }
int ClockSecond(const ProgramState& s) { return RoundToInt16(NumericValue(s.clock.secondText)); }
int ClockDay(const ProgramState& s) { return RoundToInt16(NumericValue(s.clock.dayText)); }

bool ExitTimeNow(const ProgramState& s) {
    return s.script.exitHour >= 0 &&
           ExitTimeReached(s.script.exitHour, s.script.exitMinute, ClockHour(s), ClockMinute(s));
}

// Everything one command needs while it runs.
struct Run {
    Run(App& appIn, const std::string& commandIn)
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
    void Log(const std::string& text) { WriteLogEntry(app, text); }
    std::string Prefix() const { return "Command" + Number(index) + ": " + command; }
};

void DoCat(Run& r) {
    r.s.files.catalogFileName = r.Argument();
    if (!OpenCatalog(r.app)) r.Fail("Cannot Open Catalog " + r.s.files.catalogFileName);
}

void DoFind(Run& r) {
    // An empty pattern would make the search ask for a name; a script never asks.
    std::string pattern = r.Argument();
    const bool found = !pattern.empty() && StartSearch(r.app, pattern, r.s.search.secondName);
    // A full disk or a bad matches file is no missing object, and no success either: the
    // script's next step may read the matches.
    if (!pattern.empty() && r.s.search.catalogOpen && r.app.search.matches.Failed())
        r.Fail("CANNOT OPEN TEMPORARY OUTPUT FILE " + r.s.files.matchesFileName);
    else if (!found)
        r.Fail("Object not found in " + r.s.files.catalogFileName);
}

void DoMatch(Run& r) {
    if (!NextMatch(r.app)) r.Fail("Match not found", 1);
}

void DoMinAlt(Run& r) {
    double value = NumericValue(r.Argument());
    r.s.search.minAltitude = static_cast<float>(value);
    if (!(value >= 1 && value < 90)) r.Fail("Invalid Minimum Altitude");
}

void DoMinMag(Run& r) {
    double value = NumericValue(r.Argument());
    r.s.search.faintestMagnitude = value;
    if (!(value >= -2 && value < 90)) r.Fail("Invalid Minimum Magnitude");
}

void DoDate(Run& r) {
    r.s.script.waitDay = RoundToInt16(NumericValue(r.Argument()));
    if (r.s.script.waitDay < 1 || r.s.script.waitDay > 31) r.Fail("Invalid date");
}

void DoWait(Run& r) {
    ScriptClockTime t = ParseScriptClockTime(r.command, true);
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
        ReadSystemClock(r.app);
        if (over) return;
        // A time that never comes (a 31st in a short month) must not outlast the exit time.
        if (ExitTimeNow(s)) {
            r.exitTime = true;
            return;
        }
    }
}

void DoSleep(Run& r) {
    double seconds = NumericValue(r.Argument());
    if (!(seconds > 0 && seconds < 86400)) {
        r.Fail("Invalid Interval");
        return;
    }
    r.Log(r.Prefix() + " Start Sleeping");
    r.app.platform.timer.Start();
    r.app.platform.events.Sleep(static_cast<int>(RoundHalfEven(seconds * 1000)));
}

void DoExit(Run& r) {
    ScriptClockTime t = ParseScriptClockTime(r.command, false);
    if (t.hourRead) r.s.script.exitHour = t.hour;
    if (t.minuteRead) r.s.script.exitMinute = t.minute;
    if (!t.error.empty()) r.Fail(t.error);
}

void DoGoTo(Run& r) {
    auto& s = r.s;
    if (s.telescope.protocol == ScopeProtocol::None || s.telescope.protocol == ScopeProtocol::CelestronClassicSmall) {
        r.Fail("Invalid telescope selection for automation");
    } else if (s.object.source == ObjectSource::None || NumericValue(s.object.altitudeText) < 1) {
        r.Fail("No object selected or object not visible");
    } else if (!SunSafetyAllowsGoTo(r.app)) {
        r.Fail("Object too close to the Sun - Goto refused");
    } else if (std::string failure; !GoToCurrentObject(r.app, &failure)) {
        // What the mount or its server said goes into the log line.
        r.Fail(failure.empty() ? "error processing Goto command" : "error processing Goto command: " + failure);
    }
}

// A bare name is looked up on PATH for programs, then as a file in the
// working folder and in files.appDir; a name with a "/" is taken as it stands.
void DoShell(Run& r) {
    std::vector<std::string> words;
    if (!SplitShellWords(r.Argument(), words) || words.empty() || words.front().empty()) {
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

void DoPlanet(Run& r) {
    double value = NumericValue(r.Argument());
    int16_t body = RoundToInt16(value);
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
    ComputeSolarSystemObject(r.app);
}

void DoPosition(Run& r) {
    auto& s = r.s;
    ScriptPosition p = ParseScriptPosition(r.command);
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

void DoCommand(Run& r) {
    int16_t target = RoundToInt16(NumericValue(r.Argument()));
    if (target >= 1 && target <= r.s.script.commandCount)
        r.s.script.commandIndex = static_cast<int16_t>(target - 1);
    else
        r.Fail("Invalid Command Number");
}

void DoPrecise(Run& r) {
    std::optional<bool> on = ParseOnOff(r.Argument());
    if (!on) {
        r.Fail("Invalid Precise Setting");
        return;
    }
    SetPrecisePositions(r.app, *on);
}

using Handler = void (*)(Run&);
struct Keyword {
    const char* name;
    Handler handler;
};
struct Group {
    std::size_t length;  // the group is tried only when more characters than this precede the "="
    std::vector<Keyword> keywords;
};

const std::vector<Group>& Groups() {
    static const std::vector<Group> groups = {
        {3, {{"CAT", DoCat}}},
        {4,
         {{"FIND", DoFind}, {"DATE", DoDate}, {"WAIT", DoWait}, {"STAY", nullptr}, {"GOTO", DoGoTo}, {"EXIT", DoExit}}},
        {5, {{"SLEEP", DoSleep}, {"MATCH", DoMatch}, {"NAME2", nullptr}, {"SHELL", DoShell}}},
        // RA sits here: it needs its 4-character epoch before it.
        {6, {{"PLANET", DoPlanet}, {"MINALT", DoMinAlt}, {"MINMAG", DoMinMag}, {"RA", DoPosition}}},
        {7, {{"COMMAND", DoCommand}, {"PRECISE", DoPrecise}}},
    };
    return groups;
}

}  // namespace

bool ProcessScriptCommand(App& app, const std::string& command) {
    auto& s = app.state;
    s.script.commandBusy = true;
    Run r(app, command);
    r.index = s.script.commandIndex;
    r.e = InStr(1, command, '=');
    bool result = false;

    app.mainWindow.generalNote.caption = "Processing Command" + Number(r.index) + ":  " + command;
    if (r.e == 0) r.Fail("No 'equal sign' in command");

    ReadSystemClock(app);
    if (ExitTimeNow(s)) {
        s.script.commandIndex = s.script.commandCount;
        s.script.commandBusy = false;
        r.Log("Exit time detected");
        s.script.exitCode = 1;
        return false;
    }

    bool recognised = false;
    for (const Group& group : Groups()) {
        if (r.e <= group.length) continue;
        for (const Keyword& keyword : group.keywords) {
            if (!KeywordMatches(r.upper, r.e, keyword.name)) continue;
            recognised = true;
            std::string name = keyword.name;
            if (name == "STAY") {
                s.script.active = false;
                s.script.commandLineHasScript = false;  // the window is the user's from here on
            } else if (name == "NAME2") {
                s.search.secondName = r.Argument();
            } else {
                keyword.handler(r);
            }
            break;
        }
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

    ReadSystemClock(app);
    if (!r.error.empty()) {
        r.Log(r.Prefix() + " Error: " + r.error);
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
