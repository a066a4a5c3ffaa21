#include "actions/alias_search.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "actions/catalog_record.h"
#include "actions/matches_file.h"
#include "actions/observing_log.h"
#include "actions/search.h"
#include "state/app.h"
#include "storage/durable_file.h"

namespace nocta {

namespace {

// Larger than any index worth reading; a bigger file is not an index.
constexpr off_t kMaxIndexBytes = off_t{64} * 1024 * 1024;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A name as records and designations are compared: upper case, without
// spaces and the Best of the Sky markers.
std::string CompactName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name)
        if (c != ' ' && c != '&' && c != '^') out.push_back(Upper(c));
    return out;
}

std::string FileNameOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ReportUnreadable(App& app, AliasSearch& a) {
    if (std::find(a.reported.begin(), a.reported.end(), a.indexPath) != a.reported.end()) return;
    a.reported.push_back(a.indexPath);
    const std::string message = "Name index " + FileNameOf(a.indexPath) + " could not be read";
    if (app.state.script.active)
        WriteLogEntry(app, message);
    else
        app.platform.dialogs.MessageBox(message, MessageButtons::Ok);
}

// The index of the current catalog, read again when its file has changed.
// False when there is none to use.
bool EnsureIndex(App& app, AliasSearch& a, const std::string& indexPath, bool expected) {
    struct stat info {};
    const bool exists = ::stat(indexPath.c_str(), &info) == 0;
    const long long time =
        exists ? static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec : -1;
    if (a.indexTried && a.indexPath == indexPath && a.indexSize == (exists ? info.st_size : -1) && a.indexTime == time)
        return !a.index.Empty();
    a.indexPath = indexPath;
    a.indexTried = true;
    a.indexSize = exists ? info.st_size : -1;
    a.indexTime = time;
    a.index = AliasIndex();
    if (!exists) {
        // Only the default catalog ships with an index; another catalog may have none.
        if (expected) ReportUnreadable(app, a);
        return false;
    }
    std::string text;
    // Never a FIFO or a device: those could be read for ever.
    if (S_ISREG(info.st_mode) && info.st_size <= kMaxIndexBytes && !ReadRegularFile(indexPath, text)) text.clear();
    if (!a.index.Parse(text)) {
        ReportUnreadable(app, a);
        return false;
    }
    return true;
}

}  // namespace

std::string AliasIndexPath(const std::string& catalogPath) {
    std::size_t slash = catalogPath.find_last_of('/');
    std::size_t dot = catalogPath.find_last_of('.');
    std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                           ? catalogPath
                           : catalogPath.substr(0, dot);
    return stem + ".ALIASES.TXT";
}

void BeginAliasSearch(App& app, const std::string& typed) {
    auto& s = app.state;
    auto& a = app.search.alias;
    a.designations.clear();
    a.records.clear();
    a.nextRecord = 0;
    a.given.clear();
    if (s.search.bestOfMode || s.search.transientCatalog) return;
    a.catalogPath = CatalogPath(s);
    std::string fileName = s.files.catalogFileName;
    std::transform(fileName.begin(), fileName.end(), fileName.begin(), Upper);
    if (!EnsureIndex(app, a, AliasIndexPath(a.catalogPath), fileName == "FULL.NCT")) return;
    a.designations = a.index.Lookup(typed);
}

void RestartAliasSearch(App& app) {
    auto& a = app.search.alias;
    a.records.clear();
    a.nextRecord = 0;
    a.given.clear();
    if (a.designations.empty()) return;
    if (CatalogPath(app.state) != a.catalogPath) {
        a.designations.clear();  // another catalog now: the names were looked up for the old one
        return;
    }
    const std::size_t n = a.designations.size();
    std::vector<std::string> wanted(n);
    bool firstChar[256] = {};
    for (std::size_t i = 0; i < n; ++i) {
        wanted[i] = CompactName(a.designations[i]);
        if (!wanted[i].empty()) firstChar[static_cast<unsigned char>(wanted[i][0])] = true;
    }
    // A designation is a record's first name; a record that carries it in
    // another field stands in only when no first name has it.
    std::vector<std::string> byFirstName(n), byOtherName(n);
    std::size_t settled = 0;
    CatalogReader reader;
    if (!reader.Open(a.catalogPath)) return;
    std::string_view line;
    char name[12];
    while (settled < n && reader.ReadLineView(line)) {
        if (line.empty() || line[0] == '!') continue;
        for (std::size_t field = 0; field < 5; ++field) {
            const std::size_t start = field * 12;
            if (start >= line.size()) break;
            // The field compacted into a fixed buffer: most fail on their first letter.
            std::size_t used = 0;
            for (std::size_t i = start; i < std::min(line.size(), start + 12); ++i) {
                char c = line[i];
                if (c == ' ' || c == '&' || c == '^') continue;
                c = Upper(c);
                if (used == 0 && !firstChar[static_cast<unsigned char>(c)]) break;
                name[used++] = c;
            }
            if (used == 0) continue;
            const std::string_view compact(name, used);
            for (std::size_t i = 0; i < n; ++i) {
                if (compact != wanted[i]) continue;
                if (field == 0 && byFirstName[i].empty()) {
                    byFirstName[i].assign(line);
                    ++settled;
                } else if (field > 0 && byOtherName[i].empty()) {
                    byOtherName[i].assign(line);
                }
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& record = byFirstName[i].empty() ? byOtherName[i] : byFirstName[i];
        if (!record.empty() && std::find(a.records.begin(), a.records.end(), record) == a.records.end())
            a.records.push_back(record);
    }
}

bool NextAliasMatch(App& app) {
    auto& s = app.state;
    auto& a = app.search.alias;
    while (a.nextRecord < a.records.size()) {
        const std::string record = a.records[a.nextRecord++];
        a.given.push_back(record);
        s.search.recordBuffer = record;
        s.search.matchScore = 1;
        if (!LoadCatalogRecord(app, record)) continue;
        AddMatch(app, record);
        WriteMatchLine(
            app, static_cast<int>(std::min<long long>(++app.search.entriesWritten, std::numeric_limits<int>::max())));
        return true;
    }
    return false;
}

bool AliasRecordGiven(const App& app, std::string_view record) {
    const auto& given = app.search.alias.given;
    return !given.empty() && std::find(given.begin(), given.end(), record) != given.end();
}

}  // namespace nocta
