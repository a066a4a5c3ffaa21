#include "catalog/search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <type_traits>

#include "app/app.h"
#include "catalog/catalog_record.h"
#include "catalog/matches_file.h"
#include "catalog/transient.h"
#include "common/durable_file.h"
#include "common/text_numbers.h"

namespace nocta {

// ---------------------------------------------------------------------------
// Files

bool CatalogReader::Open(const std::string& path) {
    Close();
    // A record cut by a killed Add is taken out before anything reads it; a FIFO
    // or device (CAT=/dev/zero) is refused at once, never read for ever.
    RepairInterruptedAppend(path);
    int fd = OpenRegularFileForReading(path);
    if (fd < 0) return false;
    fd_ = fd;
    if (buffer_.empty()) buffer_.resize(256 * 1024);
    pos_ = end_ = 0;
    eof_ = false;
    skipLineFeed_ = false;
    return true;
}

void CatalogReader::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    pos_ = end_ = 0;
    eof_ = true;
}

bool CatalogReader::Fill() {
    if (fd_ < 0 || eof_) return false;
    for (;;) {
        ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got > 0) {
            pos_ = 0;
            end_ = static_cast<std::size_t>(got);
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        // End of file or a read error (file truncated or its disk gone): the catalog ends here.
        eof_ = true;
        pos_ = end_ = 0;
        return false;
    }
}

bool CatalogReader::ReadLine(std::string& line, std::size_t keep) {
    std::string_view view;
    if (!ReadLineView(view, keep)) return false;
    line.assign(view);
    return true;
}

bool CatalogReader::ReadLineView(std::string_view& line, std::size_t keep) {
    if (fd_ < 0) return false;
    if (pos_ == end_ && !Fill()) return false;
    if (skipLineFeed_) {
        skipLineFeed_ = false;
        if (buffer_[pos_] == '\n') {
            ++pos_;
            if (pos_ == end_ && !Fill()) return false;
        }
    }
    bool carried = false;
    for (;;) {
        const char* start = buffer_.data() + pos_;
        std::size_t available = end_ - pos_;
        // The line ends at the first LF or CR.
        const char* stop = static_cast<const char*>(std::memchr(start, '\n', available));
        std::size_t scan = stop ? static_cast<std::size_t>(stop - start) : available;
        const char* cr = static_cast<const char*>(std::memchr(start, '\r', scan));
        if (cr) {
            stop = cr;
            scan = static_cast<std::size_t>(cr - start);
        }
        if (stop && !carried) {
            line = std::string_view(start, std::min(scan, keep));
        } else {
            if (!carried) carry_.clear();
            carried = true;
            if (carry_.size() < keep) carry_.append(start, std::min(scan, keep - carry_.size()));
            line = carry_;
        }
        if (stop) {
            pos_ += scan + 1;
            if (*stop == '\r') {
                if (pos_ < end_) {
                    if (buffer_[pos_] == '\n') ++pos_;
                } else {
                    skipLineFeed_ = true;
                }
            }
            return true;
        }
        pos_ = end_;
        if (!Fill()) return true;  // last line without a line end
    }
}

// The report is built in a hidden temporary beside the matches file. Each Flush
// publishes a copy of it in one rename; Close renames the temporary itself. So
// the matches file always holds a whole report: the last one published.
bool MatchesWriter::Create(const std::string& path) {
    Close();
    failed_ = false;
    failureReported_ = false;
    auto target = ResolveWriteTarget(path);
    int fd = target ? CreateTemporaryBeside(*target, work_) : -1;
    if (fd < 0) {
        failed_ = true;
        failureReported_ = true;  // the caller says it cannot be created
        return false;
    }
    fd_ = fd;
    target_ = *target;
    return true;
}

void MatchesWriter::Spill() {
    if (fd_ >= 0 && !failed_ && !pending_.empty() && WriteAll(fd_, pending_) != 0) failed_ = true;
    pending_.clear();
}

void MatchesWriter::Flush() {
    if (fd_ < 0) return;
    Spill();
    if (!failed_ && PublishCopy(fd_, target_) != 0) failed_ = true;
}

void MatchesWriter::Close() {
    if (fd_ < 0) return;
    Spill();
    if (!failed_ && ::fsync(fd_) != 0) failed_ = true;
    if (::close(fd_) != 0) failed_ = true;
    fd_ = -1;
    if (!failed_ && ::rename(work_.c_str(), target_.c_str()) == 0) {
        SyncFolderOf(target_);
    } else {
        failed_ = true;
        ::unlink(work_.c_str());
    }
}

bool MatchesWriter::TakeFailureReport() {
    if (!failed_ || failureReported_) return false;
    failureReported_ = true;
    return true;
}

void MatchesWriter::WriteLine(std::string_view text) {
    if (fd_ < 0) return;
    pending_.append(text);
    pending_.append("\r\n");
    if (pending_.size() >= 64 * 1024) Spill();
}

void CloseCatalogFile(App& app) { app.search.catalog.Close(); }
void CloseMatchesFile(App& app) { app.search.matches.Close(); }

// ---------------------------------------------------------------------------
// Name matching

namespace {

inline int UpperChar(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

// 1-based character of a text; -1 past either end.
inline int CharAt(std::string_view text, int position) {
    if (position < 1 || position > static_cast<int>(text.size())) return -1;
    return static_cast<unsigned char>(text[static_cast<std::size_t>(position) - 1]);
}

// After a "*": the rest of the pattern must follow, adjacent and in order
// (record spaces skipped), somewhere from wildcardRecPos on in the raw field.
int MatchAfterWildcard(std::string_view record, int fieldStart, std::string_view pattern, int fieldLength,
                       int patternPos, int& wildcardPos, int& wildcardRecPos) {
    const int n = static_cast<int>(pattern.size());
    const int L = fieldLength;
    int count = 0;
    for (;;) {
        ++wildcardPos;
        if (wildcardPos > n) return 1;
        if (wildcardRecPos > L - (n - wildcardPos)) return 0;
        const int p = CharAt(pattern, wildcardPos);
        if (p == '*') continue;
        bool backtrack = false;
        for (;;) {
            int ch = CharAt(record, fieldStart + wildcardRecPos);
            if (ch >= 0) ch = UpperChar(static_cast<unsigned char>(ch));
            ++wildcardRecPos;
            if (wildcardRecPos > L - (n - wildcardPos)) return 0;
            if (ch == ' ' && wildcardPos < n) continue;
            if (ch == p) break;
            if (count > 0) {
                backtrack = true;
                break;
            }
        }
        if (backtrack) {
            wildcardPos = patternPos;
            wildcardRecPos -= count;
            count = 0;
            continue;
        }
        ++count;
    }
}

// The first pattern character the name must begin with, when it is an
// ordinary one (not a star, not a lone trailing space); else -1.
int PatternLead(std::string_view pattern) {
    std::size_t i = 0;
    while (i + 1 < pattern.size() && pattern[i] == ' ') ++i;
    if (i >= pattern.size() || pattern[i] == ' ' || pattern[i] == '*') return -1;
    return static_cast<unsigned char>(pattern[i]);
}

// False when the field's first name character (spaces and, outside Best of
// the Sky, markers skipped) is missing or differs from `lead`: no match then.
inline bool FirstCharacterMayMatch(std::string_view record, int fieldStart, int fieldLength, int lead, bool bestOfMode) {
    std::size_t i = static_cast<std::size_t>(fieldStart) - 1;
    if (i >= record.size()) return false;
    auto c = static_cast<unsigned char>(record[i]);
    auto skipped = [bestOfMode](unsigned char ch) { return ch == ' ' || (!bestOfMode && (ch == '&' || ch == '^')); };
    if (!skipped(c)) return UpperChar(c) == lead;
    // Empty fields are common: one comparison settles them.
    static constexpr char kBlankField[] = "            ";
    if (fieldLength == 12 && i + 12 <= record.size() && std::memcmp(record.data() + i, kBlankField, 12) == 0)
        return false;
    const std::size_t last = std::min(record.size(), i + static_cast<std::size_t>(fieldLength));
    while (i < last && skipped(static_cast<unsigned char>(record[i]))) ++i;
    return i < last && UpperChar(static_cast<unsigned char>(record[i])) == lead;
}

}  // namespace

int MatchNameIn(std::string_view record, int fieldStart, std::string_view pattern, bool longNameSearch,
                bool bestOfMode) {
    const int L = longNameSearch ? 24 : 12;
    const int n = static_cast<int>(pattern.size());
    if (fieldStart < 1) return 0;
    const std::size_t first = static_cast<std::size_t>(fieldStart) - 1;
    const std::size_t last = std::min(record.size(), first + static_cast<std::size_t>(L));

    // Most names fail on their first character: settle those without building the compact name.
    const int lead = PatternLead(pattern);
    if (lead >= 0 && !FirstCharacterMayMatch(record, fieldStart, L, lead, bestOfMode)) return 0;

    // The compact name: spaces (and, outside Best of the Sky, the markers) dropped, padded to L.
    char compact[24];
    int used = 0;
    for (std::size_t i = first; i < last; ++i) {
        char c = record[i];
        if (c == ' ') continue;
        if (!bestOfMode && (c == '&' || c == '^')) continue;
        compact[used++] = c;
    }
    if (used == 0) return 0;
    std::fill(compact + used, compact + L, ' ');

    int patternPos = 1, r = 0, count = 0;
    for (;;) {
        int p = CharAt(pattern, patternPos);
        if (p == ' ' && patternPos < n) {
            ++patternPos;
            continue;
        }
        if (p != ' ') {
            // Only the padding is a space: reaching it means the name ended before the pattern.
            while (r < L && compact[r] == ' ') ++r;
            if (r >= L) return 0;
        }
        const int c = UpperChar(static_cast<unsigned char>(compact[r]));
        if (p == '*') {
            int wildcardPos = CharAt(pattern, patternPos + 1) == '*' ? patternPos + 1 : patternPos;
            int wildcardRecPos = r;
            int found = MatchAfterWildcard(record, fieldStart, pattern, L, patternPos, wildcardPos, wildcardRecPos);
            if (found != 0) return found;
            // The star then stands for one name character equal to the one after it.
            count = 0;
            p = CharAt(pattern, patternPos + 1);
        }
        if (c != p) return 0;
        ++count;
        ++patternPos;
        ++r;
        if (patternPos > n) return count;
        if (r >= L) return count;
    }
}

int MatchName(App& app, int fieldStart, std::string_view pattern) {
    const auto& s = app.state;
    return MatchNameIn(s.RecordBuffer, fieldStart, pattern, s.LongNameSearch, s.BestOfMode);
}

// ---------------------------------------------------------------------------
// The search

namespace {

constexpr int kNameFields[5] = {1, 13, 25, 37, 49};

using MatchIndex = decltype(ProgramState::MatchCount);

void ShowControl(ControlModel& control, bool on) {
    control.visible = on;
    control.enabled = on;
}

// The record loader, whose verdict is its result (or MatchScore left non-zero).
bool LoadRecord(App& app, const std::string& record) {
    if constexpr (std::is_same_v<decltype(LoadCatalogRecord(app, record)), bool>) {
        return LoadCatalogRecord(app, record);
    } else {
        if (app.state.MatchScore == 0) app.state.MatchScore = 1;
        LoadCatalogRecord(app, record);
        return app.state.MatchScore != 0;
    }
}

// A stored match made current again; RecordBuffer holds it, so a second-name
// test inside the loader looks at this record and not at the last line read.
bool LoadStoredMatch(App& app, int index) {
    auto& s = app.state;
    if (index < 1 || index >= static_cast<int>(s.MatchList.size())) return false;
    s.RecordBuffer = s.MatchList[static_cast<std::size_t>(index)];
    return LoadRecord(app, s.RecordBuffer);
}

std::string RemoveInnerSpaces(const std::string& name) {
    if (name.empty()) return name;
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i + 1 < name.size(); ++i)
        if (name[i] != ' ') out.push_back(name[i]);
    out.push_back(name.back());
    return out;
}

void MessageUnlessScript(App& app, const std::string& text) {
    if (!app.state.ScriptMode) app.platform.dialogs.MessageBox(text, MessageButtons::Ok);
}

bool OpenCatalogForSearch(App& app) {
    app.search.lastLine = {};
    return app.search.catalog.Open(CatalogPath(app.state));
}

// Lets window events run; search clicks arriving meanwhile are ignored.
void PumpEvents(App& app) {
    bool was = app.search.scanning;
    app.search.scanning = true;
    app.platform.events.DoEvents();
    app.search.scanning = was;
}

void PrepareSearchingWindow(App& app, const std::string& label) {
    auto& s = app.state;
    auto& w = app.searching;
    w.window.backColour = s.DialogBackColour;
    w.window.foreColour = s.ForeColour;
    w.Label1.backColour = s.DialogBackColour;
    w.Label1.foreColour = s.ForeColour;
    w.Label1.caption = label;
    if (!s.TransientCatalog) {
        w.window.visible = true;
        PumpEvents(app);
    }
}

std::string SearchingLabel(const ProgramState& s) {
    return "Searching for " + s.LastSearchName + " " + s.SecondName + " in Catalog " + s.CatalogFileName;
}

// The not-found message of a transient catalog, with the obsolete note when it applies.
std::string TransientNotFoundMessage(App& app) {
    auto& s = app.state;
    std::string message = "The Transient Catalog " + s.CatalogFileName +
                          " contains no positions for the time set in NOCTA. Either change the time, or change catalogs.";
    std::string firstLine = ReadCatalogHeader(app);
    if (s.RealTimeMode && NumericValue(s.YearText) > NumericValue(Mid(firstLine, 9, 4)))
        message += "\n\rThis catalog appears to be obsolete, and should be deleted.";
    return message;
}

// The catalog has ended (or could not be reopened): messages and the last match restored.
bool EndOfSearch(App& app) {
    auto& s = app.state;
    auto& f = app.form1;
    s.CatalogOpen = false;
    app.search.catalog.Close();
    ShowControl(f.NextMatchButton, false);

    std::string message;
    if (s.TransientCatalog) {
        message = TransientNotFoundMessage(app);
    } else {
        if (s.ObjectStatus == 0)
            message = "Object " + s.SearchName + " " + s.SecondName + " Not Found in Catalog " + s.CatalogFileName;
        else if (s.SearchName.size() > 12)
            message = "No More Matches for " + s.SearchName + " " + " found in Catalog " + s.CatalogFileName;
        else
            message = "No More Matches for " + s.SearchName + " " + s.SecondName + " found in Catalog " + s.CatalogFileName;
        if (s.MinAltitude != -90) {
            message += "\n\rAbove " + TextOfNumber(SingleValue(s.MinAltitude)) + " Degrees";
            s.ObjectStatus = 0;
            s.Name1 = std::string(11, ' ');
        }
        if (s.FaintestMagnitude != 100) {
            s.ObjectStatus = 0;
            s.Name1 = std::string(11, ' ');
            message += "\n\rBrighter than Mag" + TextOfNumber(s.FaintestMagnitude);
        }
        if (s.ObjectStatus == 0 && s.MatchCount > 0) {
            // A filtered scan leaves a rejected record loaded: the last match becomes current again.
            // The cursor stays on it, so Previous, Next and the saved count keep agreeing.
            s.CancelSearch = false;
            LoadStoredMatch(app, s.MatchCursor + 1);
            s.RiseSetValid = false;
            if (!s.ScriptMode) f.visible = true;
        }
    }
    if (!s.ScriptMode && !s.SavingMatches && !s.AltSecondName) {
        if (s.BestOfMode) message = "No More 'Best of the Sky'";
        app.platform.dialogs.MessageBox(message, MessageButtons::Ok);
    }
    app.search.matches.Close();
    if (app.search.matches.TakeFailureReport()) MessageUnlessScript(app, "CANNOT OPEN TEMPORARY OUTPUT FILE ");
    s.SavedMatchCount = s.MatchCount;
    f.WriteMatchButton.caption = "View Matches";
    f.WriteMatchButton.tooltip = "View the list of " + std::to_string(s.MatchCount) + " saved matches";
    return false;
}

}  // namespace

bool ScanNextRecord(App& app, std::string_view pattern) {
    auto& s = app.state;
    s.EndOfCatalog = false;
    s.DecText.assign(3, ' ');
    auto& session = app.search;
    std::string_view record;
    if (!session.catalog.ReadLineView(record)) {
        s.RecordBuffer.assign(session.lastLine);
        s.EndOfCatalog = true;
        return false;
    }
    session.lastLine = record;
    // Fields whose first character already differs are passed over without a full comparison.
    const int lead = PatternLead(pattern);
    const int fieldLength = s.LongNameSearch ? 24 : 12;
    int score = 0;
    for (int field : kNameFields) {
        if (lead < 0 || FirstCharacterMayMatch(record, field, fieldLength, lead, s.BestOfMode))
            score = MatchNameIn(record, field, pattern, s.LongNameSearch, s.BestOfMode);
        if (score != 0 || s.LongNameSearch) break;
    }
    s.MatchScore = score;
    if (score == 0) return false;
    if (AliasRecordGiven(app, record)) return false;
    s.RecordBuffer.assign(record);
    const std::string line = s.RecordBuffer;
    if (!LoadRecord(app, line)) return false;
    AddMatch(app, line);
    // Match number MatchCursor + 1, that is MatchCount, while the list can count.
    WriteMatchLine(app, static_cast<int>(std::min<long long>(++session.entriesWritten, std::numeric_limits<int>::max())));
    return true;
}

void AddMatch(App& app, const std::string& record) {
    auto& s = app.state;
    // The list's counters cannot pass their type's range: beyond it the newest
    // slot is reused, so the count stays valid and Previous still walks back.
    if (s.MatchCount == std::numeric_limits<MatchIndex>::max()) {
        s.MatchList[static_cast<std::size_t>(s.MatchCount)] = FixedWidth(record, 100);
        return;
    }
    s.MatchCursor = s.MatchCount;
    ++s.MatchCount;
    if (s.MatchCount >= s.MatchListSize) {
        int grown = std::min<int>(s.MatchListSize + 25, std::numeric_limits<MatchIndex>::max());
        s.MatchListSize = static_cast<MatchIndex>(grown);
        s.MatchList.resize(static_cast<std::size_t>(s.MatchListSize) + 1);
    }
    s.MatchList[static_cast<std::size_t>(s.MatchCount)] = FixedWidth(record, 100);
}

void ResetSearch(App& app) {
    auto& s = app.state;
    auto& f = app.form1;
    s.SavingMatches = false;
    s.MatchCount = 0;
    s.MatchCursor = 0;
    s.MatchListSize = 25;
    s.MatchList.assign(26, std::string());
    f.WriteMatchButton.tooltip = "Save all matches to a text file, and go to the final matching object";
    f.WriteMatchButton.caption = "Save Matches";
    ShowControl(f.NextMatchButton, false);
    ShowControl(f.WriteMatchButton, false);
    app.search.catalog.Close();
    app.search.lastLine = {};
    app.search.matches.Close();
    s.CatalogOpen = false;
}

bool SearchCatalog(App& app) {
    auto& s = app.state;
    auto& session = app.search;
    s.EndOfCatalog = false;
    if (!s.CatalogOpen) {
        s.ObjectStatus = 0;
        ResetSearch(app);
        if (!OpenCatalogForSearch(app)) {
            MessageUnlessScript(app, "CANNOT OPEN CATALOG " + s.CatalogFileName);
            return false;
        }
        s.CatalogOpen = true;
        if (!session.matches.Create(MatchesFilePath(s))) {
            // The scan stays positioned; Next Match goes on without a report.
            MessageUnlessScript(app, "CANNOT OPEN TEMPORARY OUTPUT FILE ");
            return false;
        }
        s.LinesScanned = 0;
        session.entriesWritten = 0;
        WriteMatchLine(app, 0);
        s.Name2 = s.Name3 = s.Name4 = s.Name5 = std::string(12, ' ');
        RestartAliasSearch(app);
    }
    if (NextAliasMatch(app)) {
        s.ObjectStatus = 1;
        s.RiseSetValid = false;
        if (!s.SavingMatches) session.matches.Flush();
        return true;
    }

    std::string pattern = UpperCase(s.SearchName);
    int progress = 0;
    for (;;) {
        while (!s.EndOfCatalog) {
            ++progress;
            ++s.LinesScanned;
            if (!s.TransientCatalog && progress == 100) {
                progress = 0;
                auto& label = app.searching.Label1.caption;
                if (s.BestOfMode) label = "Searching for the Very Best!";
                else if (s.SavingMatches) label = "Saving Matches - line " + std::to_string(s.LinesScanned);
                else label = SearchingLabel(s) + "    " + std::to_string(s.LinesScanned);
                app.searching.window.visible = true;
                PumpEvents(app);
            }
            if (s.CancelSearch) {
                s.RecordBuffer.assign(session.lastLine);
                s.CatalogOpen = false;
                session.catalog.Close();
                session.matches.Flush();
                return false;
            }
            if (ScanNextRecord(app, pattern)) {
                s.ObjectStatus = 1;
                s.RiseSetValid = false;
                if (!s.SavingMatches) session.matches.Flush();
                if (session.matches.TakeFailureReport()) MessageUnlessScript(app, "CANNOT OPEN TEMPORARY OUTPUT FILE ");
                return true;
            }
        }
        session.catalog.Close();
        if (s.SecondName.empty() || !s.AltSecondName) break;
        // The alternative name: a second pass from the top of the catalog.
        s.AltSecondName = false;
        s.EndOfCatalog = false;
        s.SearchName = s.SecondName;
        s.SecondName.clear();
        pattern = UpperCase(s.SearchName);
        if (!OpenCatalogForSearch(app)) {
            MessageUnlessScript(app, "CANNOT OPEN CATALOG " + s.CatalogFileName);
            break;
        }
    }
    return EndOfSearch(app);
}

bool StartSearch(App& app, const std::string& name, const std::string& secondName) {
    auto& s = app.state;
    auto& f = app.form1;
    auto& dialogs = app.platform.dialogs;
    f.General.caption.clear();
    s.CancelSearch = false;

    std::string prompt = "Name of Object to Search for In Current Catalog " + s.CatalogFileName + " Up to " + "12" + " Chars";
    if (UpperCase(s.CatalogFileName) == "FULL.NCT")
        prompt += "\n\r (Example: M31, crab, Mizar, Virgo, galaxy, NGC 7009, Gam Per, IC 434, 61 Cyg, HR 2491, Alp* Lib, etc.)";
    if (s.CatalogHasLongNames)
        prompt += "\nCan be up to 16 chars ( > 8 is a Long Name).\nDouble-wildcard (**) forces search as Long Name";

    if (!name.empty()) {
        s.SearchName = name;
        s.SecondName = secondName;
    } else {
        s.MinAltitude = -90;
        s.FaintestMagnitude = 100;
        s.SecondName.clear();
        std::string answer = dialogs.InputBox(prompt, "Search for Object in Catalog", s.LastSearchName);
        if (!answer.empty()) s.SearchName = answer;
    }
    if (s.SearchName.empty()) return false;

    app.search.catalog.Close();
    s.LongNameSearch = false;
    s.CatalogOpen = false;
    s.Name1.clear();
    ResetSearch(app);
    s.CurrentObjectKind = -1;
    f.List1.selected = -1;

    const bool longPattern = s.SearchName.find("**") != std::string::npos;
    if (f.DetailedSearch.pressed) {
        if (longPattern || s.SearchName.size() > 12) {
            s.LongNameSearch = true;
        } else {
            std::string answer = dialogs.InputBox("Second Name to Search for, if any ", "Second Name?", s.LastSecondName);
            s.SecondName = answer;
            if (!answer.empty()) s.LastSecondName = answer;
        }
        const std::string altitudePrompt = "Specify Minimum Altitude in Degrees (0 to 89 ) or click 'CANCEL' to ignore";
        std::string answer = dialogs.InputBox(altitudePrompt, "Set Minimum Altitude", "");
        if (!answer.empty()) {
            double value = NumericValue(answer);
            while (value < 0 || value > 89) value = NumericValue(dialogs.InputBox(altitudePrompt, "Set Minimum Altitude", ""));
            s.MinAltitude = static_cast<float>(value);
        }
        const std::string magnitudePrompt = "Specify Faintest Magnitude (0 to 19 ) or click 'CANCEL' to ignore";
        answer = dialogs.InputBox(magnitudePrompt, "Set Faintest Magnitude", "");
        if (!answer.empty()) {
            double value = NumericValue(answer);
            while (value < 0 || value > 19)
                value = NumericValue(dialogs.InputBox(magnitudePrompt, "Set Faintest Magnitude", ""));
            s.FaintestMagnitude = value;
        }
    } else if ((s.SearchName.size() >= 13 || longPattern) && s.CatalogHasLongNames) {
        s.LongNameSearch = true;
    }

    const std::string typed = s.SearchName;
    s.SearchName = RemoveInnerSpaces(s.SearchName);
    if (!s.CatalogHasLongNames) {
        s.LongNameSearch = false;
        s.LongNameDisplay = false;
    } else {
        s.LongNameDisplay = true;
    }
    s.LastSearchName = s.SearchName;
    BeginAliasSearch(app, typed);

    s.LinesScanned = 0;
    PrepareSearchingWindow(app, SearchingLabel(s) + "    " + std::to_string(s.LinesScanned));
    bool found = SearchCatalog(app);
    app.searching.window.visible = false;
    return found;
}

bool NextMatch(App& app) {
    auto& s = app.state;
    s.CancelSearch = false;
    if (s.MatchCount - s.MatchCursor > 1) {
        ++s.MatchCursor;
        bool accepted = LoadStoredMatch(app, s.MatchCursor + 1);
        s.RiseSetValid = false;
        return accepted;
    }
    PrepareSearchingWindow(app, SearchingLabel(s));
    bool found = SearchCatalog(app);
    app.searching.window.visible = false;
    s.RiseSetValid = false;
    return found;
}

// ---------------------------------------------------------------------------
// Buttons

namespace {

// A scan lets window events run: a second search click then waits for the first.
bool ScanRunning(const App& app) { return app.search.scanning; }

}  // namespace

void SimpleSearch_Click(App& app) {
    if (ScanRunning(app)) return;
    auto& s = app.state;
    s.BestOfMode = false;
    s.AltSecondName = false;
    if (s.TransientCatalog) {
        UpdateFromTransientCatalog(app);
    } else {
        app.form1.SimpleSearch.pressed = true;
        StartSearch(app, "", "");
        app.form1.SimpleSearch.pressed = false;
    }
    Form_Load(app);
}

void DetailedSearch_Click(App& app) {
    if (ScanRunning(app)) return;
    auto& s = app.state;
    s.BestOfMode = false;
    s.AltSecondName = false;
    app.form1.DetailedSearch.pressed = true;
    StartSearch(app, "", "");
    app.form1.DetailedSearch.pressed = false;
    Form_Load(app);
}

void NextMatchButton_Click(App& app) {
    if (ScanRunning(app)) return;
    NextMatch(app);
    Form_Load(app);
}

void PreviousMatch_Click(App& app) {
    if (ScanRunning(app)) return;
    auto& s = app.state;
    if (s.MatchCursor <= 0) return;
    s.CancelSearch = false;
    LoadStoredMatch(app, s.MatchCursor);
    --s.MatchCursor;
    s.RiseSetValid = false;
    Form_Load(app);
}

void Searching_CancelSearchButton_Click(App& app) { app.state.CancelSearch = true; }

}  // namespace nocta
