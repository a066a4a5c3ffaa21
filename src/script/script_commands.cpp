#include "script/script_commands.h"

#include "common/program_files.h"

#include <filesystem>

#include "app/app.h"
#include "astro/clock.h"
#include "astro/solar_system.h"
#include "astro/transforms.h"
#include "catalog/catalog_record.h"
#include "catalog/search.h"
#include "common/text_numbers.h"
#include "files/observing_log.h"
#include "telescope/goto.h"
#include "telescope/sun_safety.h"

namespace nocta {

namespace {

namespace fs = std::filesystem;

constexpr int kWaitPollMs = 450;
const char* const kBodyNames[] = {"Sun", "Mercury", "Venus", "Moon", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};

// 1-based position of `what` in `text` at or after `start`; 0 when absent.
std::size_t InStr(std::size_t start, const std::string& text, char what) {
    if (start < 1) start = 1;
    if (start > text.size()) return 0;
    std::size_t found = text.find(what, start - 1);
    return found == std::string::npos ? 0 : found + 1;
}

std::string Number(int value) { return std::to_string(value); }

bool KeywordMatches(const std::string& upper, std::size_t equalPos, const char* keyword) {
    std::size_t n = std::char_traits<char>::length(keyword);
    return equalPos > n && upper.compare(equalPos - 1 - n, n, keyword) == 0;
}

// The clock's hour and minute as numbers, as the displays hold them.
int ClockHour(const ProgramState& s) { return RoundToInt16(NumericValue(s.HourText)); }
int ClockMinute(const ProgramState& s) { return RoundToInt16(NumericValue(s.MinuteText)); }
int ClockSecond(const ProgramState& s) { return RoundToInt16(NumericValue(s.SecondText)); }
int ClockDay(const ProgramState& s) { return RoundToInt16(NumericValue(s.DayText)); }

bool ExitTimeNow(const ProgramState& s) {
    return s.ExitHour >= 0 && ExitTimeReached(s.ExitHour, s.ExitMinute, ClockHour(s), ClockMinute(s));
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
    bool exitTime = false;       // the exit time ended a wait

    std::string Argument() const { return e ? command.substr(e) : std::string(); }
    void Fail(const std::string& text, int code = 2) {
        s.ScriptExitCode = static_cast<int16_t>(code);
        error = text;
    }
    void Log(const std::string& text) { WriteLogEntry(app, text); }
    std::string Prefix() const { return "Command" + Number(index) + ": " + command; }
};

void DoCat(Run& r) {
    r.s.CatalogFileName = r.Argument();
    if (!OpenCatalog(r.app)) r.Fail("Cannot Open Catalog " + r.s.CatalogFileName);
}

void DoFind(Run& r) {
    // An empty pattern would make the search ask for a name; a script never asks.
    std::string pattern = r.Argument();
    if (pattern.empty() || !StartSearch(r.app, pattern, r.s.SecondName)) {
        // A full disk or a bad matches file is no missing object.
        if (!pattern.empty() && r.s.CatalogOpen && r.app.search.matches.Failed())
            r.Fail("CANNOT OPEN TEMPORARY OUTPUT FILE " + r.s.MatchesFileName);
        else
            r.Fail("Object not found in " + r.s.CatalogFileName);
    }
}

void DoMatch(Run& r) {
    if (!NextMatch(r.app)) r.Fail("Match not found", 1);
}

void DoMinAlt(Run& r) {
    double value = NumericValue(r.Argument());
    r.s.MinAltitude = static_cast<float>(value);
    if (!(value >= 1 && value < 90)) r.Fail("Invalid Minimum Altitude");
}

void DoMinMag(Run& r) {
    double value = NumericValue(r.Argument());
    r.s.FaintestMagnitude = value;
    if (!(value >= -2 && value < 90)) r.Fail("Invalid Minimum Magnitude");
}

void DoDate(Run& r) {
    r.s.WaitDay = RoundToInt16(NumericValue(r.Argument()));
    if (r.s.WaitDay < 1 || r.s.WaitDay > 31) r.Fail("Invalid date");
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
                    (s.WaitDay == 0 || ClockDay(s) == s.WaitDay);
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
    if (t.hourRead) r.s.ExitHour = t.hour;
    if (t.minuteRead) r.s.ExitMinute = t.minute;
    if (!t.error.empty()) r.Fail(t.error);
}

void DoGoTo(Run& r) {
    auto& s = r.s;
    if (s.TelescopeType == 0 || s.TelescopeType == 3) {
        r.Fail("Invalid telescope selection for automation");
    } else if (s.ObjectStatus == 0 || NumericValue(s.AltitudeText) < 1) {
        r.Fail("No object selected or object not visible");
    } else if (!SunSafetyAllowsGoTo(r.app)) {
        r.Fail("Object too close to the Sun - Goto refused");
    } else if (!GoToObject(r.app)) {
        r.Fail("error processing Goto command");
    }
}

// A bare name is looked up on PATH for programs, then as a file in the
// working folder and in AppDir; a name with a "/" is taken as it stands.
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
        if (IsExecutableFile(program)) started = desktop.StartProgram(program, arguments);
        else if (fs::exists(program, ec)) started = desktop.OpenDocument(program);
    } else {
        std::string found = FindOnPath(desktop.Environment("PATH"), program);
        if (!found.empty()) started = desktop.StartProgram(found, arguments);
        if (!started) {
            for (const fs::path& candidate : {fs::path(program), fs::path(r.s.AppDir) / program}) {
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
    s.CurrentObjectKind = body;
    r.app.form1.List1.selected = body;
    List1_Click(r.app, body);
    s.Name1 = kBodyNames[body];
    s.Name3 = std::string(12, ' ');
    s.Name4 = std::string(12, ' ');
    ComputeSolarSystemObject(r.app);
}

void DoPosition(Run& r) {
    auto& s = r.s;
    ScriptPosition p = ParseScriptPosition(r.command);
    if (p.epochRead) s.CatalogEpoch = p.epoch;
    if (p.namesRead) {
        s.CurrentObjectKind = -1;
        r.app.form1.List1.selected = -1;
        s.Name1 = p.name1;
        s.Name3 = "Epoch " + p.epochText;
        s.Name4 = "ScriptCmd=" + Number(r.index);
    }
    if (!p.error.empty()) {
        r.Fail(p.error);
        return;
    }
    s.RAText = p.raText;
    s.RAHours = p.raHours;
    s.RAMinutes = p.raMinutes;
    s.DecText = p.decText;
    s.DecDegrees = p.decDegrees;
    s.DecMinutes = p.decMinutes;
    // Set before the precession, which reads it: a stale sign would flip a position just south of the equator.
    s.DecSign = p.decSign;
    s.Name2 = p.name2;
    // A typed position has no fifth name and no magnitude of its own.
    s.Name5.clear();
    s.MagnitudeText.clear();
    s.Magnitude = 99;
    s.ObjectStatus = 1;
    s.RiseSetValid = false;
    ComputeTimes(s);  // the epoch of date and the sidereal time of this instant
    s.PrecessFromEpoch = s.CatalogEpoch;
    s.PrecessToEpoch = s.EpochOfDate;
    PrecessCurrentObject(s);
    if (s.DecSign == -1 && !s.DecText.empty()) s.DecText[0] = '-';
    ComputeAltAz(s);
}

void DoCommand(Run& r) {
    int16_t target = RoundToInt16(NumericValue(r.Argument()));
    if (target >= 1 && target <= r.s.ScriptCommandCount) r.s.ScriptCommandIndex = static_cast<int16_t>(target - 1);
    else r.Fail("Invalid Command Number");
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
        {4, {{"FIND", DoFind}, {"DATE", DoDate}, {"WAIT", DoWait}, {"STAY", nullptr}, {"GOTO", DoGoTo}, {"EXIT", DoExit}}},
        {5, {{"SLEEP", DoSleep}, {"MATCH", DoMatch}, {"NAME2", nullptr}, {"SHELL", DoShell}}},
        // RA sits here: it needs its 4-character epoch before it.
        {6, {{"PLANET", DoPlanet}, {"MINALT", DoMinAlt}, {"MINMAG", DoMinMag}, {"RA", DoPosition}}},
        {7, {{"COMMAND", DoCommand}}},
    };
    return groups;
}

}  // namespace

ScriptClockTime ParseScriptClockTime(const std::string& command, bool withSeconds) {
    ScriptClockTime t;
    std::size_t e = InStr(1, command, '=');
    std::size_t c = InStr(e + 1, command, ':');
    if (c == 0) {
        t.error = "Invalid time format - no ':'";
        return t;
    }
    t.hour = RoundToInt16(NumericValue(Mid(command, e + 1)));
    t.hourRead = true;
    if (t.hour < 0 || t.hour > 23) {
        t.error = "Invalid time format: invalid hour";
        return t;
    }
    t.minute = RoundToInt16(NumericValue(Mid(command, c + 1, 2)));
    t.minuteRead = true;
    if (t.minute < 0 || t.minute > 59) {
        t.error = "Invalid time format: invalid minutes";
        return t;
    }
    if (!withSeconds) return t;
    std::size_t c2 = InStr(c + 2, command, ':');
    t.second = c2 ? RoundToInt16(NumericValue(Mid(command, c2 + 1, 2))) : 0;
    if (t.second < 0 || t.second > 59) t.error = "Invalid time format: invalid seconds";
    return t;
}

bool ExitTimeReached(int exitHour, int exitMinute, int hour, int minute) {
    if (exitHour < 0) return false;
    int after = hour - exitHour;
    return (hour == exitHour && minute >= exitMinute) || (after >= 1 && after <= 3) || (exitHour - hour >= 21);
}

ScriptPosition ParseScriptPosition(const std::string& command) {
    ScriptPosition p;
    const std::string upper = UpperCase(command);
    std::size_t e = InStr(1, upper, '=');
    if (e < 7) {  // the keyword needs its epoch and "RA" before the "="
        p.error = "Invalid epoch Specified";
        return p;
    }
    p.epochText = Mid(command, e - 6, 4);
    p.epoch = NumericValue(p.epochText);
    p.epochRead = true;
    if (p.epoch < 1800 || p.epoch > 2200) {
        p.error = "Invalid epoch Specified";
        return p;
    }
    std::size_t h = InStr(e + 1, upper, 'H');
    if (h == 0) {
        p.error = "'hour' not specified";
        return p;
    }
    p.raText = Mid(command, e + 1, h - e - 1);
    p.raHours = NumericValue(p.raText);
    if (p.raHours < 0 || p.raHours > 23) {
        p.error = "invalid RA hour";
        return p;
    }
    std::size_t m = InStr(h + 1, upper, 'M');
    if (m == 0) {
        p.error = "'hour' not specified";
        return p;
    }
    p.name1 = Mid(command, e - 2, m - (e - 2) + 1);
    p.namesRead = true;
    p.raMinutes = NumericValue(Mid(command, h + 1, m - h - 1));
    if (!(p.raMinutes >= 0 && p.raMinutes < 60)) {
        p.error = "invalid RA minutes";
        return p;
    }
    std::size_t q = InStr(m + 3, upper, '=');
    if (q == 0) {
        p.error = "'dec=' not specified";
        return p;
    }
    std::size_t d = InStr(q + 1, upper, 'D');
    if (d == 0) {
        p.error = "invalid Dec degrees";
        return p;
    }
    p.decText = Mid(command, q + 1, d - q - 1);
    p.decDegrees = NumericValue(p.decText);
    if (p.decDegrees < -90 || p.decDegrees > 90) {
        p.error = "invalid Dec degrees";
        return p;
    }
    std::size_t n = InStr(q + 1, upper, 'M');
    if (n <= d) {
        p.error = "invalid Dec minutes";
        return p;
    }
    p.decMinutes = NumericValue(Mid(command, d + 1, n - d - 1));
    if (!(p.decMinutes >= 0 && p.decMinutes < 60)) {
        p.error = "invalid Dec minutes";
        return p;
    }
    // "-0" whole degrees keeps its sign through the marker.
    std::string degrees = Trim(p.decText);
    bool negativeText = !degrees.empty() && degrees.front() == '-';
    p.decSign = (p.decDegrees > -1 && p.decDegrees < 0) || (p.decDegrees == 0 && negativeText) ? -1 : 1;
    if (p.decDegrees == 0) p.decDegrees = 0;  // no negative zero
    p.name2 = q >= 4 ? command.substr(q - 4) : command;
    return p;
}

bool SplitShellWords(const std::string& text, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\'') {
            std::size_t close = text.find('\'', i + 1);
            if (close == std::string::npos) return false;
            word += text.substr(i + 1, close - i - 1);
            i = close;
        } else if (c == '"') {
            std::size_t j = i + 1;
            for (; j < text.size() && text[j] != '"'; ++j) {
                if (text[j] == '\\' && j + 1 < text.size() &&
                    (text[j + 1] == '"' || text[j + 1] == '\\' || text[j + 1] == '$' || text[j + 1] == '`')) {
                    ++j;
                }
                word += text[j];
            }
            if (j >= text.size()) return false;
            i = j;
        } else if (c == '\\') {
            if (i + 1 < text.size()) word += text[++i];
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(word);
    return true;
}

bool ProcessScriptCommand(App& app, const std::string& command) {
    auto& s = app.state;
    s.ScriptCommandBusy = true;
    Run r(app, command);
    r.index = s.ScriptCommandIndex;
    r.e = InStr(1, command, '=');
    bool result = false;

    app.form1.General.caption = "Processing Command" + Number(r.index) + ":  " + command;
    if (r.e == 0) r.Fail("No 'equal sign' in command");

    ReadSystemClock(app);
    if (ExitTimeNow(s)) {
        s.ScriptCommandIndex = s.ScriptCommandCount;
        s.ScriptCommandBusy = false;
        r.Log("Exit time detected");
        s.ScriptExitCode = 1;
        return false;
    }

    bool recognised = false;
    for (const Group& group : Groups()) {
        if (r.e <= group.length) continue;
        for (const Keyword& keyword : group.keywords) {
            if (!KeywordMatches(r.upper, r.e, keyword.name)) continue;
            recognised = true;
            std::string name = keyword.name;
            if (name == "STAY") s.ScriptMode = false;
            else if (name == "NAME2") s.SecondName = r.Argument();
            else keyword.handler(r);
            break;
        }
    }
    if (r.exitTime) {
        s.ScriptCommandIndex = s.ScriptCommandCount;
        s.ScriptCommandBusy = false;
        r.Log("Exit time detected");
        s.ScriptExitCode = 1;
        return false;
    }
    if (!recognised) {
        s.ScriptExitCode = 2;
        if (r.error.empty()) r.error = "Command not Recognized";
    }

    ReadSystemClock(app);
    if (!r.error.empty()) {
        r.Log(r.Prefix() + " Error: " + r.error);
    } else {
        r.Log(r.Prefix() + " Successful");
        result = true;
        app.form1.General.caption.clear();
        if (!s.ScriptMode) s.LastLogName.clear();
    }
    s.ScriptCommandBusy = false;
    return result;
}

}  // namespace nocta
