#include "actions/search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <type_traits>

#include "state/app.h"
#include "actions/catalog_record.h"
#include "actions/matches_file.h"
#include "actions/transient.h"
#include "kernel/text_numbers.h"
#include "actions/main_window_actions.h"
#include "kernel/name_match.h"

namespace nocta {

void CloseCatalogFile(App& app) { app.search.catalog.Close(); }
void CloseMatchesFile(App& app) { app.search.matches.Close(); }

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
    auto& w = app.searchProgressWindow;
    w.window.backColour = s.DialogBackColour;
    w.window.foreColour = s.ForeColour;
    w.progressLabel.backColour = s.DialogBackColour;
    w.progressLabel.foreColour = s.ForeColour;
    w.progressLabel.caption = label;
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
    auto& f = app.mainWindow;
    s.CatalogOpen = false;
    app.search.catalog.Close();
    ShowControl(f.nextMatchButton, false);

    std::string message;
    if (s.TransientCatalog) {
        message = TransientNotFoundMessage(app);
    } else {
        if (s.ObjectStatus == ObjectSource::None)
            message = "Object " + s.SearchName + " " + s.SecondName + " Not Found in Catalog " + s.CatalogFileName;
        else if (s.SearchName.size() > 12)
            message = "No More Matches for " + s.SearchName + " " + " found in Catalog " + s.CatalogFileName;
        else
            message = "No More Matches for " + s.SearchName + " " + s.SecondName + " found in Catalog " + s.CatalogFileName;
        if (s.MinAltitude != -90) {
            message += "\n\rAbove " + TextOfNumber(SingleValue(s.MinAltitude)) + " Degrees";
            s.ObjectStatus = ObjectSource::None;
            s.Name1 = std::string(11, ' ');
        }
        if (s.FaintestMagnitude != 100) {
            s.ObjectStatus = ObjectSource::None;
            s.Name1 = std::string(11, ' ');
            message += "\n\rBrighter than Mag" + TextOfNumber(s.FaintestMagnitude);
        }
        if (s.ObjectStatus == ObjectSource::None && s.MatchCount > 0) {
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
    s.SavedMatchCount = s.MatchCount;
    f.saveMatchesButton.caption = "View Matches";
    f.saveMatchesButton.tooltip = "View the list of " + std::to_string(s.MatchCount) + " saved matches";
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
    auto& f = app.mainWindow;
    s.SavingMatches = false;
    s.MatchCount = 0;
    s.MatchCursor = 0;
    s.MatchListSize = 25;
    s.MatchList.assign(26, std::string());
    f.saveMatchesButton.tooltip = "Save all matches to a text file, and go to the final matching object";
    f.saveMatchesButton.caption = "Save Matches";
    ShowControl(f.nextMatchButton, false);
    ShowControl(f.saveMatchesButton, false);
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
        s.ObjectStatus = ObjectSource::None;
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
    }

    std::string pattern = UpperCase(s.SearchName);
    int progress = 0;
    for (;;) {
        while (!s.EndOfCatalog) {
            ++progress;
            ++s.LinesScanned;
            if (!s.TransientCatalog && progress == 100) {
                progress = 0;
                auto& label = app.searchProgressWindow.progressLabel.caption;
                if (s.BestOfMode) label = "Searching for the Very Best!";
                else if (s.SavingMatches) label = "Saving Matches - line " + std::to_string(s.LinesScanned);
                else label = SearchingLabel(s) + "    " + std::to_string(s.LinesScanned);
                app.searchProgressWindow.window.visible = true;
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
                s.ObjectStatus = ObjectSource::Found;
                s.RiseSetValid = false;
                if (!s.SavingMatches) session.matches.Flush();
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
    auto& f = app.mainWindow;
    auto& dialogs = app.platform.dialogs;
    f.generalNote.caption.clear();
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
    s.CurrentObjectKind = Body::None;
    f.solarSystemList.selected = -1;

    const bool longPattern = s.SearchName.find("**") != std::string::npos;
    if (f.detailedSearchButton.pressed) {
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

    s.SearchName = RemoveInnerSpaces(s.SearchName);
    if (!s.CatalogHasLongNames) {
        s.LongNameSearch = false;
        s.LongNameDisplay = false;
    } else {
        s.LongNameDisplay = true;
    }
    s.LastSearchName = s.SearchName;

    s.LinesScanned = 0;
    PrepareSearchingWindow(app, SearchingLabel(s) + "    " + std::to_string(s.LinesScanned));
    bool found = SearchCatalog(app);
    app.searchProgressWindow.window.visible = false;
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
    app.searchProgressWindow.window.visible = false;
    s.RiseSetValid = false;
    return found;
}

// ---------------------------------------------------------------------------
// Buttons

namespace {

// A scan lets window events run: a second search click then waits for the first.
bool ScanRunning(const App& app) { return app.search.scanning; }

}  // namespace

void OnSimpleSearch(App& app) {
    if (ScanRunning(app)) return;
    auto& s = app.state;
    s.BestOfMode = false;
    s.AltSecondName = false;
    if (s.TransientCatalog) {
        UpdateFromTransientCatalog(app);
    } else {
        app.mainWindow.simpleSearchButton.pressed = true;
        StartSearch(app, "", "");
        app.mainWindow.simpleSearchButton.pressed = false;
    }
    RefreshAll(app);
}

void OnDetailedSearch(App& app) {
    if (ScanRunning(app)) return;
    auto& s = app.state;
    s.BestOfMode = false;
    s.AltSecondName = false;
    app.mainWindow.detailedSearchButton.pressed = true;
    StartSearch(app, "", "");
    app.mainWindow.detailedSearchButton.pressed = false;
    RefreshAll(app);
}

void OnNextMatch(App& app) {
    if (ScanRunning(app)) return;
    NextMatch(app);
    RefreshAll(app);
}

void OnPreviousMatch(App& app) {
    if (ScanRunning(app)) return;
    auto& s = app.state;
    if (s.MatchCursor <= 0) return;
    s.CancelSearch = false;
    LoadStoredMatch(app, s.MatchCursor);
    --s.MatchCursor;
    s.RiseSetValid = false;
    RefreshAll(app);
}

void OnCancelSearch(App& app) { app.state.CancelSearch = true; }

}  // namespace nocta
