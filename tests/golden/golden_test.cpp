// Golden transcripts: what the program shows, writes and sends over a fixed
// grid of instants, places and objects, compared byte for byte with the files
// in tests/data/golden. NOCTA_GOLDEN_UPDATE=1 rewrites them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "actions/scope_families.h"
#include "golden/golden_adapter.h"
#include "golden/transcript.h"
#include "support/run_program.h"
#include "telescope/sim_support.h"

namespace golden {
namespace {

struct Place {
    const char* name;
    double latitude, westLongitude;
    double biasMinutes, daylightBiasMinutes;
};

// North-west with daylight saving, south-east with daylight saving, far north without.
const Place kPlaces[] = {
    {"los_angeles", 34.05, 118.25, 480, -60},
    {"sydney", -33.8667, -151.2, -600, -60},
    {"reykjavik", 64.1333, 21.9333, 0, 0},
};

struct When {
    const char* name;
    Instant local;
    bool daylight[3];  // by place, as the zone rules have it at that local time
};

// Near midnight (the UT day shifts), either side of the spring change in Los
// Angeles (Sydney still on summer time), and a July night.
const When kInstants[] = {
    {"new_year_eve_2358", {2026, 12, 31, 23, 58, 0}, {false, true, false}},
    {"before_change_0159", {2027, 3, 14, 1, 59, 0}, {false, true, false}},
    {"after_change_0300", {2027, 3, 14, 3, 0, 0}, {true, true, false}},
    {"july_2130", {2027, 7, 15, 21, 30, 0}, {true, false, false}},
};

Zone ZoneAt(const Place& place, bool daylight) {
    return Zone{place.biasMinutes, place.daylightBiasMinutes, daylight && place.daylightBiasMinutes != 0};
}

void Snapshot(Transcript& t, Program& p, const std::string& what) {
    t.Section(what);
    t.Dialogs(p.TakeDialogs());
    t.Changes("controls", p.Controls());
    t.Changes("position", p.Position());
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every file of a folder and its bytes.
std::map<std::string, std::string> FolderBytes(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // The writers' own temporary and undo files are named by boot and process: what counts is
        // the file they publish.
        const std::string name = entry.path().filename().string();
        if (name.find(".nocta-tmp.") != std::string::npos || name.find(".nocta-undo.") != std::string::npos) continue;
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
    }
    return files;
}

// What was written since `before`: new files whole, grown files by what was appended.
void FileChanges(Transcript& t, std::map<std::string, std::string>& before, const std::string& folder) {
    auto now = FolderBytes(folder);
    for (const auto& [name, bytes] : now) {
        auto it = before.find(name);
        if (it == before.end()) {
            // A copy of a shipped file is named, not recorded: its size or text is the shipped file's business.
            const auto shipped = std::filesystem::path(NOCTA_SOURCE_DIR) / "data" / name;
            if (std::filesystem::is_regular_file(shipped) && ReadBytes(shipped) == bytes)
                t.Line("file new " + name + " (the same as shipped data/" + name + ")");
            else
                t.Bytes("file new " + name, bytes);
        } else if (it->second != bytes) {
            if (bytes.size() > it->second.size() && bytes.compare(0, it->second.size(), it->second) == 0)
                t.Bytes("file appended " + name, bytes.substr(it->second.size()));
            else
                t.Bytes("file rewritten " + name, bytes);
        }
    }
    for (const auto& [name, bytes] : before)
        if (!now.count(name)) t.Line("file removed " + name);
    before = now;
}

void Fail(const std::string& difference) {
    if (!difference.empty()) ADD_FAILURE() << difference;
}

// ---- The sky grid: every object at every place and instant ----

void LoadEachObject(Transcript& t, Program& p) {
    for (const char* name : {"M 31", "Sirius", "NGC 104", "Polaris"}) {
        p.Search(name);
        p.Tick();
        Snapshot(t, p, std::string("search ") + name);
    }
    p.SelectCatalog("VESTA.NCT");
    p.Tick();
    Snapshot(t, p, "catalog VESTA.NCT");
    p.DefaultCatalog();
    p.Tick();
    Snapshot(t, p, "default catalog");
    p.EnterObject("Typed In", {"5", "35.3", "-5", "23", "2000", "", "", "", "4.0"});
    p.Tick();
    Snapshot(t, p, "entered object");
    int rows = 0;
    p.BodyRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        p.PickBody(row);
        p.Tick();
        Snapshot(t, p, "body row " + std::to_string(row));
    }
}

TEST(Golden, SkyGrid) {
    for (std::size_t pi = 0; pi < std::size(kPlaces); ++pi) {
        const Place& place = kPlaces[pi];
        Transcript t(std::string("sky_") + place.name,
                     std::string("Main and secondary window models and the position state after each refresh,\n") +
                         "at " + place.name +
                         ", four instants, catalog stars and galaxies, a transient, an entered\n"
                         "object and every Solar System body. Only changed fields are listed after the first.\n"
                         "Doubles as %a hex floats.");
        for (const When& when : kInstants) {
            Program p;
            t.SetAppDir(p.AppDir());
            p.CopyShippedFile("FULL.NCT");
            p.CopyShippedFile("FULL.ALIASES.TXT");  // the name index a user has beside it
            p.CopyShippedFile("VESTA.NCT");
            p.WriteHome(place.latitude, place.westLongitude, 401, 1);
            p.SetClock(when.local, ZoneAt(place, when.daylight[pi]));
            p.Start();
            Snapshot(t, p, std::string("start ") + when.name);
            p.Tick();
            Snapshot(t, p, "tick");
            LoadEachObject(t, p);
        }
        Fail(t.Check());
    }
}

// ---- Files: home save, Add, Save Matches, observing log ----

TEST(Golden, FilesWritten) {
    Transcript t("files",
                 "Every byte the program writes to its files: home file save, catalog Add, Save Matches\n"
                 "after a search, observing log entries. Los Angeles, 2027-07-15 21:30 PDT.");
    Program p;
    t.SetAppDir(p.AppDir());
    p.CopyShippedFile("FULL.NCT");
    p.CopyShippedFile("FULL.ALIASES.TXT");  // the name index a user has beside it
    p.WriteHome(34.05, 118.25, 401, 1);
    p.SetClock({2027, 7, 15, 21, 30, 0}, ZoneAt(kPlaces[0], true));
    auto before = FolderBytes(p.AppDir());
    p.Start();
    Snapshot(t, p, "start");
    FileChanges(t, before, p.AppDir());

    p.EnterObject("Golden Obj", {"12", "30.5", "45", "15", "2000", "Third", "Fourth", "Fifth", "6.5"});
    p.Tick();
    Snapshot(t, p, "entered object");
    p.AddObject();
    p.Tick();
    Snapshot(t, p, "add object");
    FileChanges(t, before, p.AppDir());

    p.Search("M 3");
    p.Tick();
    Snapshot(t, p, "search M 3");
    p.SaveMatches();
    p.Tick();
    Snapshot(t, p, "save matches");
    FileChanges(t, before, p.AppDir());

    p.Search("M 57");
    p.Tick();
    Snapshot(t, p, "search M 57");
    p.WriteLog({"Clear sky, seeing 3/5", "Ring well seen"});
    p.Tick();
    Snapshot(t, p, "observing log");
    FileChanges(t, before, p.AppDir());

    p.SaveHome("GOLDEN.HOM");
    p.Tick();
    Snapshot(t, p, "save home");
    FileChanges(t, before, p.AppDir());

    p.BestOf();
    p.Tick();
    Snapshot(t, p, "best of");
    p.SaveMatches();
    p.Tick();
    Snapshot(t, p, "best of saved");
    FileChanges(t, before, p.AppDir());
    Fail(t.Check());
}

// ---- Telescope: every byte each telescope row sends, on a recording port ----

// A far end for each family that answers as the hand controls do (fixed values).
class FakeScope {
public:
    explicit FakeScope(int family) : family_(family) {}
    std::string Answer(const std::string& written) {
        buffer_ += written;
        std::string reply;
        for (;;) {
            std::size_t used = 0;
            std::string part = Parse(used);
            if (used == 0) break;
            buffer_.erase(0, used);
            reply += part;
        }
        return reply;
    }

private:
    std::string Parse(std::size_t& used) {
        const std::string& b = buffer_;
        used = 0;
        if (b.empty()) return "";
        if (family_ == 1) {
            if (b[0] == 'J') {
                used = 1;
                return std::string("\x01#", 2);
            }
            if (b[0] == 'E') {
                used = 1;
                return "4000,2000#";
            }
            if (b[0] == 'R') {
                if (b.size() >= 10) used = 10;
                return used ? "#" : "";
            }
            if (b[0] == 'P') {
                if (b.size() < 8) return "";
                used = 8;
                const int message = static_cast<unsigned char>(b[3]), length = static_cast<unsigned char>(b[7]);
                std::string data;
                if (message == 55 || message == 54)
                    data = "\x01";
                else if (message == 3)
                    data = "\x07\x0F";
                else if (message == 4)
                    data = std::string("\x07\xEB", 2);
                else if (message == 51)
                    data = "\x04\x1E\x05";
                else if (message == 1)
                    data = "\x17\xF6\xE6";
                else if (message == 2)
                    data = "\xA9\x11\x11";
                data.resize(static_cast<std::size_t>(length), '\0');
                return data + "#";
            }
            used = 1;
            return "";
        }
        if (family_ == 2) {
            if (b[0] == '?') {
                used = 1;
                return "#";
            }
            if (b[0] == 'R') {
                if (b.size() >= 5) used = 5;
                return "";
            }
            used = 1;
            return "";
        }
        if (family_ == 3) {
            if (b[0] == 'R') {
                if (b.size() >= 7) used = 7;
                return "";
            }
            used = 1;
            return "";
        }
        const std::size_t colon = b.find(':');
        if (colon == std::string::npos) {
            used = b.find_first_not_of('#') == std::string::npos ? b.size() : 0;
            return "";
        }
        const std::size_t hash = b.find('#', colon);
        if (hash == std::string::npos) return "";
        used = hash + 1;
        const std::string code = b.substr(colon + 1, 2);
        if (code == "GR") return "05:34.5#";
        if (code == "GD")
            return "+22\xDF"
                   "01#";
        if (code == "Gg") return "118*15#";
        if (code == "Gt") return "+34*03#";
        if (code == "GC") return "07/15/27#";
        if (code == "GG") return "+07#";
        if (code == "GL") return "21:30:00#";
        if (code == "Sr" || code == "Sd" || code == "Sg" || code == "St" || code == "SG" || code == "SL") return "1";
        if (code == "SC") return "1Updating        planetary data. #                              #";
        if (code == "MS") return "0";
        return "";
    }
    int family_;
    std::string buffer_;
};

template <typename Action>
void Guarded(Transcript& t, Action action) {
    try {
        action();
    } catch (const std::exception& e) {
        t.Line(std::string("guard stopped the conversation: ") + e.what());
    }
}

TEST(Golden, TelescopeBytes) {
    Transcript t("telescope",
                 "Bytes written to the serial port for each telescope row of the Telescope window\n"
                 "(GoTo, read-back, location upload and download) and the replies of a fake far end.\n"
                 "An in-process recording port; Los Angeles, 2027-07-15 21:30 PDT.");
    // The window's serial rows in order (the INDI mount has a test of its own against a real server).
    for (int row = 0; row < static_cast<int>(nocta::TelescopeRows().size()); ++row) {
        const nocta::ScopeFamily& family = *nocta::TelescopeRows()[static_cast<std::size_t>(row)].family;
        if (family.indi) continue;
        Program p;
        t.SetAppDir(p.AppDir());
        p.CopyShippedFile("FULL.NCT");
        p.CopyShippedFile("FULL.ALIASES.TXT");  // the name index a user has beside it
        p.WriteHome(34.05, 118.25, 0, 1);
        p.SetClock({2027, 7, 15, 21, 30, 0}, ZoneAt(kPlaces[0], true));
        p.AttachRecordingSerial();
        FakeScope scope(nocta::ScopeProtocolNumber(family.protocol));
        p.SetSerialResponder([&scope](const std::string& written) { return scope.Answer(written); });
        p.Start();
        p.TakeDialogs();
        t.Section("telescope row " + std::to_string(row));
        Guarded(t, [&] { p.ChooseTelescope(row, 0); });
        p.Tick();
        Snapshot(t, p, "chosen");
        t.Serial(p.TakeSerial());
        p.Search("M 31");
        p.Tick();
        p.TakeDialogs();
        Guarded(t, [&] { p.GoTo(); });
        p.Tick();
        Snapshot(t, p, "goto M 31");
        t.Serial(p.TakeSerial());
        Guarded(t, [&] { p.ReadBack(); });
        p.Tick();
        Snapshot(t, p, "read back");
        t.Serial(p.TakeSerial());
        Guarded(t, [&] { p.UploadLocation(); });
        p.Tick();
        Snapshot(t, p, "upload location");
        t.Serial(p.TakeSerial());
        Guarded(t, [&] { p.DownloadLocation(); });
        p.Tick();
        Snapshot(t, p, "download location");
        t.Serial(p.TakeSerial());
    }
    Fail(t.Check());
}

// ---- Scripts run by the real program at fixed instants ----
#ifdef NOCTA_BINARY

const char* kFakeTimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// The binary's surroundings: its own folder as home, a stopped clock, no display. Files keep their
// real times (NO_FAKE_STAT): with shifted ones fontconfig takes every font cache for stale, reads
// every font anew and, run as root, rewrites the system's caches. Caches go to a folder that is
// not recorded.
std::map<std::string, std::string> ScriptEnvironment(const std::string& appDir, const std::string& cacheDir,
                                                     const char* instant, const std::string& com1) {
    return {{"NOCTA_APPDIR", appDir},
            {"QT_QPA_PLATFORM", "offscreen"},
            {"DISPLAY", ""},
            {"HOME", appDir},
            {"XDG_DATA_HOME", ""},
            {"XDG_CACHE_HOME", cacheDir},
            {"TZ", "UTC"},
            {"LC_ALL", "C"},
            {"LANG", "C"},
            {"LD_PRELOAD", kFakeTimeLibrary},
            {"FAKETIME", instant},
            {"DONT_FAKE_MONOTONIC", "1"},
            {"NO_FAKE_STAT", "1"},
            {"NOCTA_COM1", com1}};
}

struct ScriptCase {
    const char* label;
    const char* script;
    const char* instant;  // UT
};

TEST(Golden, ScriptRuns) {
    if (access(kFakeTimeLibrary, R_OK) != 0) GTEST_SKIP() << "libfaketime is not installed";
    Transcript t("scripts",
                 "Scripts run by the program binary under libfaketime, the clock stopped at the given\n"
                 "instant (TZ=UTC), so the seconds in its files do not depend on the machine's speed:\n"
                 "exit code, standard output and error, and every file written.");
    const ScriptCase cases[] = {
        {"find_match", "CAT=FULL.NCT;NAME2=Ring;FIND=M 57;MATCH=1", "2027-05-07 22:00:00"},
        {"find_limits", "MINALT=20;MINMAG=6;FIND=M 1*;MATCH=2", "2027-05-07 22:00:00"},
        {"not_found", "FIND=NOSUCHOBJECT", "2027-05-07 22:00:00"},
        {"positions", "2000RA=05H34.5M DEC=+22D00.5M;1950RA=18H35M DEC=-22D30M", "2027-01-01 07:59:00"},
        {"planet", "PLANET=5;PLANET=3", "2027-03-14 10:00:00"},
        {"transient", "CAT=VESTA.NCT", "2027-03-14 10:00:00"},
        {"refused", "MINALT=0", "2027-05-07 22:00:00"},
        {"bad_epoch", "1700RA=05H34.5M DEC=+22D00.5M", "2027-05-07 22:00:00"},
        {"sleep", "SLEEP=0.2;FIND=M 31;SLEEP=0.1", "2027-05-07 22:00:00"},
        // The clock stands still, so a wait can only be for the very instant it stands at.
        {"wait", "WAIT=22:00:00;FIND=M 13", "2027-05-07 22:00:00"},
        {"limits_found", "MINALT=10;MINMAG=9;FIND=NGC 6*;MATCH=2", "2027-05-07 22:00:00"},
        {"exit_time", "EXIT=21:59;FIND=M 13", "2027-05-07 22:00:00"},
        {"no_equal", "  find M31", "2027-05-07 22:00:00"},
    };
    for (const auto& c : cases) {
        Program home;  // only for its folder and home-file writer
        home.CopyShippedFile("FULL.NCT");
        home.CopyShippedFile("FULL.ALIASES.TXT");  // the name index a user has beside it
        home.CopyShippedFile("VESTA.NCT");
        home.WriteHome(40.1, 74.0, 401, 1);
        t.SetAppDir(home.AppDir());
        auto before = FolderBytes(home.AppDir());
        nocta::testing::TempDir cache;
        const auto environment = ScriptEnvironment(home.AppDir(), cache.str(), c.instant, "");
        auto run = nocta::testing::RunProgram(NOCTA_BINARY, {c.script}, environment, 60);
        t.Section(std::string("script ") + c.label + " [" + c.script + "] at " + c.instant);
        t.Line("exit " + std::to_string(run.exitCode) + (run.timedOut ? " timed out" : ""));
        t.Bytes("stdout", run.standardOutput);
        t.Bytes("stderr", run.standardError);
        FileChanges(t, before, home.AppDir());
    }
    Fail(t.Check());
}

TEST(Golden, ScriptGoToSimulator) {
    if (access(kFakeTimeLibrary, R_OK) != 0) GTEST_SKIP() << "libfaketime is not installed";
    Transcript t("scripts_goto",
                 "GOTO scripts run by the program binary against the pseudo-terminal simulators:\n"
                 "exit code, files written, and the bytes each simulator received (timing left out).");
    struct Case {
        const char* device;
        double model;
    };
    for (const Case c : {Case{"celestron", 101}, Case{"nexstar2", 201}, Case{"starguide", 302}, Case{"meade", 401}}) {
        Program home;
        home.CopyShippedFile("FULL.NCT");
        home.CopyShippedFile("FULL.ALIASES.TXT");  // the name index a user has beside it
        home.WriteHome(40.1, 74.0, c.model, 1);
        t.SetAppDir(home.AppDir());
        auto before = FolderBytes(home.AppDir());
        // A folder of its own: runs of this test side by side never share a simulator's log.
        nocta::testing::TempDir simFolder;
        const std::string simLog = simFolder.str() + "/golden-sim-" + c.device + ".log";
        nocta::testing::Simulator sim(c.device, {}, simLog);
        ASSERT_FALSE(sim.path().empty()) << "simulator did not start";
        const char* script = "2000RA=08H00M DEC=+20D00M;GOTO=1;FIND=M 31;GOTO=1";
        nocta::testing::TempDir cache;
        const auto environment = ScriptEnvironment(home.AppDir(), cache.str(), "2027-05-07 22:00:00", sim.path());
        auto run = nocta::testing::RunProgram(NOCTA_BINARY, {script}, environment, 60);
        t.Section(std::string("goto ") + c.device + " [" + script + "]");
        t.Line("exit " + std::to_string(run.exitCode) + (run.timedOut ? " timed out" : ""));
        t.Bytes("stdout", run.standardOutput);
        t.Bytes("stderr", run.standardError);
        FileChanges(t, before, home.AppDir());
        t.Bytes("simulator received", sim.Received());
        std::filesystem::remove(simLog);
    }
    Fail(t.Check());
}

#endif  // NOCTA_BINARY

}  // namespace
}  // namespace golden
