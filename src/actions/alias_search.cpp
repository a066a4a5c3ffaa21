#include "actions/alias_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "actions/catalog_record.h"
#include "actions/matches_file.h"
#include "actions/observing_log.h"
#include "actions/search.h"
#include "state/app.h"
#include "state/catalog_files.h"
#include "state/files_state.h"
#include "state/platform.h"
#include "state/script_run.h"
#include "state/search_state.h"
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

void ReportUnreadable(ProgramState& s, Dialogs& dialogs, ScriptConsole& console, AliasSearch& a) {
    if (std::find(a.reported.begin(), a.reported.end(), a.indexPath) != a.reported.end()) return;
    a.reported.push_back(a.indexPath);
    const std::string message = "Name index " + FileNameOf(a.indexPath) + " could not be read";
    if (s.script.active)
        WriteLogEntry(s, dialogs, console, message, true);
    else
        dialogs.MessageBox(message, MessageButtons::Ok);
}

enum class IndexReady { Usable, None, Unreadable };

// The index of the current catalog, read again when its file has changed.
// Unreadable (to be reported) when it cannot be parsed, or is missing but `expected`.
IndexReady EnsureIndex(AliasSearch& a, const std::string& indexPath, bool expected) {
    struct stat info {};
    const bool exists = ::stat(indexPath.c_str(), &info) == 0;
    const long long time =
        exists ? static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec : -1;
    if (a.indexTried && a.indexPath == indexPath && a.indexSize == (exists ? info.st_size : -1) && a.indexTime == time)
        return a.index.Empty() ? IndexReady::None : IndexReady::Usable;
    a.indexPath = indexPath;
    a.indexTried = true;
    a.indexSize = exists ? info.st_size : -1;
    a.indexTime = time;
    a.index = AliasIndex();
    if (!exists) {
        // Only the default catalog ships with an index; another catalog may have none.
        return expected ? IndexReady::Unreadable : IndexReady::None;
    }
    std::string text;
    // Never a FIFO or a device: those could be read for ever.
    if (S_ISREG(info.st_mode) && info.st_size <= kMaxIndexBytes && !ReadRegularFile(indexPath, text)) text.clear();
    return a.index.Parse(text) ? IndexReady::Usable : IndexReady::Unreadable;
}

// Larger catalogs are scanned for the designations instead: their table
// would cost more memory than the scan costs time.
constexpr off_t kMaxTabledCatalogBytes = off_t{64} * 1024 * 1024;

std::string_view NameOf(const CatalogNameTable& t, const CatalogNameTable::Entry& e) {
    return std::string_view(t.names).substr(e.at, e.length);
}

// The table of the catalog at `path`, made again when the file has changed.
// False when it cannot serve (the caller scans).
bool EnsureNameTable(CatalogNameTable& t, const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const long long time = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    if (t.path == path && t.size == info.st_size && t.time == time) return t.usable;
    t = CatalogNameTable();
    t.path = path;
    t.size = info.st_size;
    t.time = time;
    std::string text;
    if (info.st_size > kMaxTabledCatalogBytes || !ReadRegularFile(path, text) ||
        static_cast<off_t>(text.size()) != info.st_size)
        return false;
    // A bare CR ends no line for the reader here; such a file is left to the scan.
    for (std::size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', cr + 1))
        if (cr + 1 >= text.size() || text[cr + 1] != '\n') return false;
    struct Raw {
        std::uint32_t at, length, offset;
        bool first;
    };
    std::vector<Raw> raw;
    char name[12];
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto offset = static_cast<std::uint32_t>(start);
        start = end + 1;
        if (line.empty() || line[0] == '!') continue;
        line = line.substr(0, 100);
        for (std::size_t field = 0; field < 5 && field * 12 < line.size(); ++field) {
            std::size_t used = 0;
            for (std::size_t i = field * 12; i < std::min(line.size(), field * 12 + 12); ++i) {
                const char c = line[i];
                if (c != ' ' && c != '&' && c != '^') name[used++] = Upper(c);
            }
            if (used == 0) continue;
            raw.push_back(
                {static_cast<std::uint32_t>(t.names.size()), static_cast<std::uint32_t>(used), offset, field == 0});
            t.names.append(name, used);
        }
    }
    std::vector<CatalogNameTable::Entry> entries(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        entries[i].at = raw[i].at;
        entries[i].length = raw[i].length;
        (raw[i].first ? entries[i].first : entries[i].other) = raw[i].offset;
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [&t](const auto& x, const auto& y) { return NameOf(t, x) < NameOf(t, y); });
    // One entry per name, each offset the first in the file.
    for (const auto& e : entries) {
        if (!t.entries.empty() && NameOf(t, t.entries.back()) == NameOf(t, e)) {
            t.entries.back().first = std::min(t.entries.back().first, e.first);
            t.entries.back().other = std::min(t.entries.back().other, e.other);
        } else {
            t.entries.push_back(e);
        }
    }
    t.entries.shrink_to_fit();
    t.usable = true;
    return true;
}

// The record lines of the designations, in their order and each once, from the table.
bool RecordsFromTable(const CatalogNameTable& t, const std::vector<std::string>& designations,
                      std::vector<std::string>& records) {
    std::vector<std::uint32_t> offsets;
    std::unordered_set<std::uint32_t> seen;
    for (const auto& designation : designations) {
        const std::string wanted = CompactName(designation);
        auto it = std::lower_bound(t.entries.begin(), t.entries.end(), wanted,
                                   [&t](const auto& e, const std::string& k) { return NameOf(t, e) < k; });
        if (it == t.entries.end() || NameOf(t, *it) != wanted) continue;
        // A designation is a record's first name; another field stands in only when none has it.
        const std::uint32_t at = it->first != CatalogNameTable::kNone ? it->first : it->other;
        if (seen.insert(at).second) offsets.push_back(at);
    }
    if (offsets.empty()) return true;
    const int fd = OpenRegularFileForReading(t.path);
    if (fd < 0) return false;
    char buffer[160];
    bool ok = true;
    std::unordered_set<std::string> kept;
    for (std::uint32_t at : offsets) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got <= 0) {
            ok = false;
            break;
        }
        std::string_view line(buffer, static_cast<std::size_t>(got));
        line = line.substr(0, line.find('\n'));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Two lines alike are one record, as the scan takes them.
        std::string record(line.substr(0, 100));
        if (kept.insert(record).second) records.push_back(std::move(record));
    }
    ::close(fd);
    if (!ok) records.clear();
    return ok;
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
    const IndexReady ready = EnsureIndex(a, AliasIndexPath(a.catalogPath), fileName == "FULL.NCT");
    if (ready == IndexReady::Unreadable) ReportUnreadable(s, app.platform.dialogs, app.platform.console, a);
    if (ready != IndexReady::Usable) return;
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
    if (EnsureNameTable(a.names, a.catalogPath) && RecordsFromTable(a.names, a.designations, a.records)) return;
    a.records.clear();
    const std::size_t n = a.designations.size();
    // A wildcard names hundreds ("M*"): each field is looked up, not compared with every one.
    std::unordered_map<std::string_view, std::vector<std::size_t>> wantedAt;
    std::vector<std::string> wanted(n);
    bool firstChar[256] = {};
    for (std::size_t i = 0; i < n; ++i) {
        wanted[i] = CompactName(a.designations[i]);
        if (!wanted[i].empty()) firstChar[static_cast<unsigned char>(wanted[i][0])] = true;
    }
    for (std::size_t i = 0; i < n; ++i) wantedAt[wanted[i]].push_back(i);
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
            const auto hit = wantedAt.find(std::string_view(name, used));
            if (hit == wantedAt.end()) continue;
            for (std::size_t i : hit->second) {
                if (field == 0 && byFirstName[i].empty()) {
                    byFirstName[i].assign(line);
                    ++settled;
                } else if (field > 0 && byOtherName[i].empty()) {
                    byOtherName[i].assign(line);
                }
            }
        }
    }
    std::unordered_set<std::string_view> kept;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& record = byFirstName[i].empty() ? byOtherName[i] : byFirstName[i];
        if (!record.empty() && kept.insert(record).second) a.records.push_back(record);
    }
}

bool NextAliasMatch(App& app) {
    auto& s = app.state;
    auto& a = app.search.alias;
    while (a.nextRecord < a.records.size()) {
        const std::string record = a.records[a.nextRecord++];
        a.given.insert(record);
        s.search.recordBuffer = record;
        s.search.matchScore = 1;
        if (!LoadCatalogRecord(app, record)) continue;
        AddMatch(app, record);
        WriteMatchLine(
            app.state, app.search,
            static_cast<int>(std::min<long long>(++app.search.entriesWritten, std::numeric_limits<int>::max())));
        return true;
    }
    return false;
}

bool AliasRecordGiven(const AliasSearch& alias, std::string_view record) {
    const auto& given = alias.given;
    return !given.empty() && given.find(record) != given.end();
}

}  // namespace nocta
