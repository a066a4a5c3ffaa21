#include "durability/writers_fixture.h"

#include <fstream>
#include <sstream>

#include "actions/catalog_record.h"
#include "actions/home_file.h"
#include "actions/observing_log.h"
#include "actions/search.h"
#include "app/app_dir.h"
#include "kernel/scope_protocol.h"
#include "state/catalog_files.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/telescope_settings.h"

namespace nocta::testing {

namespace fs = std::filesystem;

namespace {

std::string ReadOrMissing(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return std::string(1, '\0') + "missing";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Home(ProgramState& s, const std::string& appDir, double latitude) {
    s.files.appDir = appDir;
    s.observer.latitude = latitude;
    s.observer.longitude = 1.29;
    s.telescope.model = 401;
    s.telescope.protocol = ScopeProtocol::Meade;
    s.telescope.comPort = 2;
    s.files.firstUseDate = 2461000.5;
}

std::string CatalogLine(int i) {
    std::string line(100, ' ');
    std::string name = "OLD " + std::to_string(i);
    line.replace(0, name.size(), name);
    line.replace(62, 6, "1.2345");
    line.replace(70, 7, "12.3456");
    line.replace(96, 4, "2000");
    return line + "\r\n";
}

}  // namespace

std::vector<std::string> Snapshot(const std::string& folder, const std::vector<std::string>& files) {
    std::vector<std::string> contents;
    for (const auto& name : files) contents.push_back(ReadOrMissing(fs::path(folder) / name));
    return contents;
}

std::vector<std::string> LeftOvers(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (name.find(".nocta-") != std::string::npos || name.find(".tmp") != std::string::npos) names.push_back(name);
    }
    return names;
}

void NextStart(const std::string& appDir, const std::string& shippedDir) {
    std::string error;
    SeedAppDir(appDir, shippedDir, error);
}

void MakeShippedFolder(const TempDir& dir) {
    for (const char* name : {"VESTA.NCT", "NOCTA.HOM"}) {
        fs::copy_file(fs::path(NOCTA_SOURCE_DIR) / "data" / name, dir.path() / name);
    }
}

std::vector<Writer> AllWriters(const std::string& shippedDir) {
    std::vector<Writer> writers;

    writers.push_back({"home-file save",
                       {"NOCTA.HOM"},
                       [](const TempDir&, const std::string& appDir) {
                           TestApp t;
                           Home(t.s, appDir, 0.5);
                           WriteHomeFile(t.app);
                       },
                       [](const std::string& appDir) {
                           TestApp t;
                           Home(t.s, appDir, 0.9);
                           WriteHomeFile(t.app);
                       }});

    writers.push_back({"catalog append",
                       {"USER.NCT"},
                       [](const TempDir& dir, const std::string&) {
                           std::string old;
                           for (int i = 0; i < 40; ++i) old += CatalogLine(i);
                           dir.Write("USER.NCT", old);
                       },
                       [](const std::string& appDir) {
                           TestApp t;
                           auto& s = t.s;
                           s.files.appDir = s.files.catalogDir = appDir;
                           s.files.catalogFileName = "USER.NCT";
                           s.clock.epochOfDate = s.object.catalogEpoch = 2000;
                           s.object.name1 = "NEW ONE";
                           s.object.name2 = s.object.name3 = s.object.name4 = s.object.name5 = "";
                           s.object.position.raHours = 5;
                           s.object.position.raMinutes = 34.5;
                           s.object.position.decDegrees = 22;
                           s.object.position.decMinutes = 0.5;
                           s.object.magnitudeText = "8.4";
                           AppendCurrentObject(t.app);
                       },
                       [](const std::string& appDir) {
                           CatalogReader reader;
                           reader.Open(appDir + "/USER.NCT");
                       }});

    writers.push_back({"log append",
                       {"NOCTALOG.TXT"},
                       [](const TempDir& dir, const std::string&) {
                           dir.Write("NOCTALOG.TXT", "  \r\nOBSERVING NOTES WRITTEN earlier\r\n  \r\nA note\r\n");
                       },
                       [](const std::string& appDir) {
                           TestApp t;
                           t.s.files.appDir = appDir;
                           t.s.files.lastLogName = "  ";  // the header was written: the entry alone goes in
                           WriteLogEntry(t.app.state, t.app.platform.dialogs, t.app.platform.console,
                                         std::string(10000, 'n'));
                       }});

    writers.push_back({"matches file",
                       {"MATCHES.TXT"},
                       [](const TempDir& dir, const std::string&) {
                           dir.Write("MATCHES.TXT", "NOCTA+S Search= \"OLD\"\r\nold entry\r\n");
                       },
                       [](const std::string& appDir) {
                           MatchesWriter writer;
                           if (!writer.Create(appDir + "/MATCHES.TXT")) return;
                           for (int i = 0; i < 3000; ++i)
                               writer.WriteLine("entry " + std::to_string(i) + std::string(90, '.'));
                           writer.Close();
                       }});

    writers.push_back({"first-start copy",
                       {"VESTA.NCT", "NOCTA.HOM"},
                       [](const TempDir&, const std::string&) {},
                       [shippedDir](const std::string& appDir) {
                           std::string error;
                           SeedAppDir(appDir, shippedDir, error);
                       }});
    return writers;
}

}  // namespace nocta::testing
