#include "actions/search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <type_traits>

#include "actions/alias_search.h"
#include "actions/catalog_record.h"
#include "actions/main_window_actions.h"
#include "actions/matches_file.h"
#include "actions/save_walk.h"
#include "actions/transient.h"
#include "kernel/body.h"
#include "kernel/name_match.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/appearance.h"
#include "state/catalog_files.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/platform.h"
#include "state/script_run.h"
#include "state/search_progress_window_model.h"
#include "state/search_state.h"
#include "storage/durable_file.h"

namespace nocta {

void CloseCatalogFile(App& app) { app.search.catalog.Close(); }
void CloseMatchesFile(App& app) { app.search.matches.Close(); }

// ---------------------------------------------------------------------------
// The search

namespace {

using MatchIndex = decltype(SearchState::matchCount);

// A stored match: the record cut or padded to 100 columns, in the slot's own storage.
void PutFixedWidth(std::string& slot, std::string_view record) {
    slot.assign(record.substr(0, 100));
    slot.resize(100, ' ');
}

void ShowControl(ControlModel& control, bool on) {
    control.visible = on;
    control.enabled = on;
}

// The record loader, whose verdict is its result (or search.matchScore left non-zero).
bool LoadRecord(App& app, const std::string& record) {
    if constexpr (std::is_same_v<decltype(LoadCatalogRecord(app, record)), bool>) {
        return LoadCatalogRecord(app, record);
    } else {
        if (app.state.search.matchScore == 0) app.state.search.matchScore = 1;
        LoadCatalogRecord(app, record);
        return app.state.search.matchScore != 0;
    }
}

// A stored match made current again; search.recordBuffer holds it, so a second-name
// test inside the loader looks at this record and not at the last line read.
bool LoadStoredMatch(App& app, int index) {
    auto& s = app.state;
    if (index < 1 || index >= static_cast<int>(s.search.matchList.size())) return false;
    s.search.recordBuffer = s.search.matchList[static_cast<std::size_t>(index)];
    return LoadRecord(app, s.search.recordBuffer);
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
    if (!app.state.script.active) app.platform.dialogs.MessageBox(text, MessageButtons::Ok);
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
    app.search.timesCurrent = false;
}

// "Searching for <name> <second name> in Catalog <file>", written over `label`
// (its storage reused: a Save Matches walk writes it once a match).
void PutSearchingLabel(const ProgramState& s, std::string& label) {
    label.assign("Searching for ");
    label.append(s.search.lastSearchName).append(" ").append(s.search.secondName);
    label.append(" in Catalog ").append(s.files.catalogFileName);
}

// The catalog line reached, named as such (a bare number after the catalog's name read as part of it).
void PutLineReached(std::string& label, int line) { label.append("    line ").append(std::to_string(line)); }

// The Searching window in the current colours with the search's label, and
// `lineCount` after it when given.
void PrepareSearchingWindow(App& app, int lineCount = -1) {
    auto& s = app.state;
    auto& w = app.searchProgressWindow;
    w.window.backColour = s.appearance.dialogBackColour;
    w.window.foreColour = s.appearance.foreColour;
    w.progressLabel.backColour = s.appearance.dialogBackColour;
    w.progressLabel.foreColour = s.appearance.foreColour;
    // A Save Matches walk leaves the label as it stands while nothing can have changed it.
    const bool labelStands =
        s.search.savingMatches && lineCount < 0 && app.search.searchingLabelShown && app.search.timesCurrent;
    if (!labelStands) {
        PutSearchingLabel(s, w.progressLabel.caption);
        if (lineCount >= 0) PutLineReached(w.progressLabel.caption, lineCount);
        app.search.searchingLabelShown = lineCount < 0;
    }
    if (!s.search.transientCatalog) {
        w.window.visible = true;
        // A Save Matches walk lets events run between its steps, by time.
        if (!s.search.savingMatches) PumpEvents(app);
    }
}

// The not-found message of a transient catalog, with the obsolete note when it applies.
std::string TransientNotFoundMessage(App& app) {
    auto& s = app.state;
    std::string message =
        "The Transient Catalog " + s.files.catalogFileName +
        " contains no positions for the time set in NOCTA. Either change the time, or change catalogs.";
    std::string firstLine = ReadCatalogHeader(app);
    if (s.clock.realTime && s.clock.year > NumericValue(Mid(firstLine, 9, 4)))
        message += "\n\rThis catalog appears to be obsolete, and should be deleted.";
    return message;
}

// The catalog has ended (or could not be reopened): messages and the last match restored.
bool EndOfSearch(App& app) {
    auto& s = app.state;
    auto& f = app.mainWindow;
    s.search.catalogOpen = false;
    app.search.catalog.Close();
    ShowControl(f.nextMatchButton, false);

    std::string message;
    if (s.search.transientCatalog) {
        message = TransientNotFoundMessage(app);
    } else {
        if (s.object.source == ObjectSource::None)
            message = "Object " + s.search.searchName + " " + s.search.secondName + " Not Found in Catalog " +
                      s.files.catalogFileName;
        else if (s.search.searchName.size() > 12)
            message =
                "No More Matches for " + s.search.searchName + " " + " found in Catalog " + s.files.catalogFileName;
        else
            message = "No More Matches for " + s.search.searchName + " " + s.search.secondName + " found in Catalog " +
                      s.files.catalogFileName;
        if (s.search.minAltitude != -90) {
            message += "\n\rAbove " + TextOfNumber(SingleValue(s.search.minAltitude)) + " Degrees";
            s.object.source = ObjectSource::None;
            s.object.name1 = std::string(11, ' ');
        }
        if (s.search.faintestMagnitude != 100) {
            s.object.source = ObjectSource::None;
            s.object.name1 = std::string(11, ' ');
            message += "\n\rBrighter than Mag" + TextOfNumber(s.search.faintestMagnitude);
        }
        if (s.object.source == ObjectSource::None && s.search.matchCount > 0) {
            // A filtered scan leaves a rejected record loaded: the last match becomes current again.
            // The cursor stays on it, so Previous, Next and the saved count keep agreeing.
            s.search.cancelSearch = false;
            LoadStoredMatch(app, s.search.matchCursor + 1);
            s.object.riseSetValid = false;
            if (!s.script.active) f.visible = true;
        }
    }
    if (!s.script.active && !s.search.savingMatches && !s.search.altSecondName) {
        if (s.search.bestOfMode) message = "No More 'Best of the Sky'";
        app.platform.dialogs.MessageBox(message, MessageButtons::Ok);
    }
    app.search.matches.Close();
    ReportMatchesWriteFailure(app);
    s.search.savedMatchCount = s.search.matchCount;
    f.saveMatchesButton.caption = "View Matches";
    f.saveMatchesButton.tooltip = "View the list of " + std::to_string(s.search.matchCount) + " saved matches";
    return false;
}

}  // namespace

namespace {

// Lines that cannot match are passed over in one step, with what reading and
// rejecting each of them would have left: the counts, the last line, no score.
// The hundred-line marks among them are counted as they pass; at the first
// where window events are due the scan stops before that mark's line, which is
// counted and read next (true: the events are to run).
bool SkipUnmatchableLines(App& app, const ScanPlan& plan, int& progress, int& labelLine) {
    auto& s = app.state;
    if (plan.required < 0 || s.search.transientCatalog) return false;
    std::string_view last;
    const auto upper = static_cast<char>(plan.required), lower = static_cast<char>(LowerOfUpper(plan.required));
    auto& catalog = app.search.catalog;
    const std::size_t skipped = catalog.SkipLinesWithout(upper, lower, std::numeric_limits<std::size_t>::max(), last);
    if (skipped == 0) return false;
    auto passedOver = [&](std::size_t lines) {
        s.search.linesScanned += static_cast<int32_t>(lines);
        if (lines == 0) return;
        app.search.lastLine = last;
        s.search.matchScore = 0;
        if (s.object.decText.size() != 3 || s.object.decText != "   ") s.object.decText.assign(3, ' ');
    };
    // Line i of those passed over (from 0) brings the count to a mark when progress + i + 1 reaches 100.
    for (auto mark = static_cast<std::size_t>(99 - progress); mark < skipped; mark += 100) {
        labelLine = s.search.linesScanned + static_cast<int>(mark) + 1;
        app.searchProgressWindow.window.visible = true;
        if (!app.platform.events.Due()) continue;
        catalog.KeepSkippedLines(mark, last);
        passedOver(mark);
        ++s.search.linesScanned;
        progress = 0;
        return true;
    }
    passedOver(skipped);
    progress = static_cast<int>((static_cast<std::size_t>(progress) + skipped) % 100);
    return false;
}

// Reads the next catalog line and compares its names (search.matchScore); false at the end of the catalog.
bool ReadAndCompare(App& app, const ScanPlan& plan, std::string_view& record) {
    auto& s = app.state;
    s.search.endOfCatalog = false;
    if (s.object.decText.size() != 3 || s.object.decText != "   ") s.object.decText.assign(3, ' ');
    auto& session = app.search;
    if (!session.catalog.ReadLineView(record)) return false;
    session.lastLine = record;
    s.search.matchScore = NameScore(plan, record);
    return true;
}

// The catalog has ended: search.recordBuffer receives the last line read.
void NoteEndOfCatalog(App& app) {
    app.state.search.recordBuffer.assign(app.search.lastLine);
    app.state.search.endOfCatalog = true;
}

// A record whose name matched, to be loaded now or queued with a walk's batch
// (the alias records already offered are neither).
bool Loadable(App& app, std::string_view record) {
    return app.state.search.matchScore != 0 && !AliasRecordGiven(app.search.alias, record);
}

// Reads the next line for a walk that queues its records: true when the line
// was queued or passed over; false at the end of the catalog, or with a
// marker line in `record`, which loads on its own.
bool QueueNextRecord(App& app, const ScanPlan& plan, std::string_view& record) {
    if (!ReadAndCompare(app, plan, record)) {
        CommitQueuedRecords(app);
        NoteEndOfCatalog(app);
        return false;
    }
    if (!Loadable(app, record)) {
        NoteLineNotQueued(app, app.state.search.matchScore);
        return true;
    }
    if (record[0] == '!') {
        CommitQueuedRecords(app);
        return false;
    }
    QueueRecord(app, record, app.state.search.matchScore);
    return true;
}

// Loads a record read, lists it and writes its entry; true when it was accepted.
bool TakeRecord(App& app, std::string_view record) {
    auto& s = app.state;
    auto& session = app.search;
    // The loader makes search.recordBuffer the record cut or padded to 100 columns,
    // which is also what the match list keeps.
    s.search.recordBuffer.assign(record);
    if (!LoadRecord(app, s.search.recordBuffer)) return false;
    AddMatch(app, s.search.recordBuffer);
    // Match number search.matchCursor + 1, that is search.matchCount, while the list can count.
    WriteMatchLine(app.state, session,
                   static_cast<int>(std::min<long long>(++session.entriesWritten, std::numeric_limits<int>::max())));
    return true;
}

bool ScanRecord(App& app, const ScanPlan& plan) {
    std::string_view record;
    if (!ReadAndCompare(app, plan, record)) {
        NoteEndOfCatalog(app);
        return false;
    }
    return Loadable(app, record) && TakeRecord(app, record);
}

}  // namespace

void ReportMatchesWriteFailure(App& app) {
    if (app.search.matches.TakeFailureReport()) MessageUnlessScript(app, "CANNOT OPEN TEMPORARY OUTPUT FILE ");
}

bool ScanNextRecord(App& app, std::string_view pattern) { return ScanRecord(app, PlanScan(app.state.search, pattern)); }

void AddMatch(App& app, std::string_view record) {
    auto& s = app.state;
    // The list's counters cannot pass their type's range: beyond it the newest
    // slot is reused, so the count stays valid and Previous still walks back.
    if (s.search.matchCount == std::numeric_limits<MatchIndex>::max()) {
        PutFixedWidth(s.search.matchList[static_cast<std::size_t>(s.search.matchCount)], record);
        return;
    }
    s.search.matchCursor = s.search.matchCount;
    ++s.search.matchCount;
    if (s.search.matchCount >= s.search.matchListSize) {
        int grown = std::min<int>(s.search.matchListSize + 25, std::numeric_limits<MatchIndex>::max());
        s.search.matchListSize = static_cast<MatchIndex>(grown);
        s.search.matchList.resize(static_cast<std::size_t>(s.search.matchListSize) + 1);
    }
    PutFixedWidth(s.search.matchList[static_cast<std::size_t>(s.search.matchCount)], record);
}

void ResetSearch(ProgramState& s, MainWindowModel& f, SearchSession& session) {
    s.search.savingMatches = false;
    s.search.matchCount = 0;
    s.search.matchCursor = 0;
    s.search.matchListSize = 25;
    s.search.matchList.assign(26, std::string());
    f.saveMatchesButton.tooltip = "Save all matches to a text file, and go to the final matching object";
    f.saveMatchesButton.caption = "Save Matches";
    ShowControl(f.nextMatchButton, false);
    ShowControl(f.saveMatchesButton, false);
    session.catalog.Close();
    session.lastLine = {};
    session.matches.Close();
    s.search.catalogOpen = false;
}

bool SearchCatalog(App& app) {
    auto& s = app.state;
    auto& session = app.search;
    s.search.endOfCatalog = false;
    if (!s.search.catalogOpen) {
        s.object.source = ObjectSource::None;
        ResetSearch(app.state, app.mainWindow, app.search);
        if (!OpenCatalogForSearch(app)) {
            MessageUnlessScript(app, "CANNOT OPEN CATALOG " + s.files.catalogFileName);
            return false;
        }
        s.search.catalogOpen = true;
        if (!session.matches.Create(MatchesFilePath(s))) {
            // The scan stays positioned; Next Match goes on without a report.
            MessageUnlessScript(app, "CANNOT OPEN TEMPORARY OUTPUT FILE ");
            return false;
        }
        s.search.linesScanned = 0;
        session.entriesWritten = 0;
        WriteMatchLine(app.state, app.search, 0);
        // The header goes to the disk while the catalog is read.
        session.matches.WriteAhead();
        s.object.name2 = s.object.name3 = s.object.name4 = s.object.name5 = std::string(12, ' ');
        RestartAliasSearch(app);
    }
    if (NextAliasMatch(app)) {
        s.object.source = ObjectSource::Found;
        s.object.riseSetValid = false;
        if (!s.search.savingMatches) session.matches.Flush();
        return true;
    }

    std::string pattern = UpperCase(s.search.searchName);
    ScanPlan plan = PlanScan(s.search, pattern);
    int progress = 0;
    // The progress text of the last hundred-record mark, made only when it shows.
    int labelLine = -1;
    auto putLabel = [&] {
        if (labelLine < 0) return;
        session.searchingLabelShown = false;
        auto& label = app.searchProgressWindow.progressLabel.caption;
        if (s.search.bestOfMode)
            label = "Searching for the Very Best!";
        else if (s.search.savingMatches)
            label = "Saving Matches - line " + std::to_string(labelLine);
        else {
            PutSearchingLabel(s, label);
            PutLineReached(label, labelLine);
        }
        labelLine = -1;
    };
    auto& pump = app.platform.events;
    // A Save Matches walk queues its records and loads them a batch at a time; the
    // batch is committed before window events run, so the windows show its last record.
    const bool queue = QueuesRecords(app);
    for (;;) {
        bool counted = false;  // the next line is counted (and its mark seen) already
        while (!s.search.endOfCatalog) {
            if (queue && !counted && !s.search.cancelSearch && WalkByBlocksPossible(app)) {
                // The rest of the catalog by blocks, on every core.
                std::string_view marker;
                const WalkStop stop = WalkByBlocks(app, plan, progress, labelLine, marker);
                if (stop == WalkStop::EndOfCatalog) continue;
                if (stop == WalkStop::Marker) {
                    if (!TakeRecord(app, marker)) continue;
                    putLabel();
                    s.object.source = ObjectSource::Found;
                    s.object.riseSetValid = false;
                    ReportMatchesWriteFailure(app);
                    return true;
                }
                putLabel();
                PumpEvents(app);
                WalkAfterEvents(app);
                counted = true;
            }
            if (!counted) {
                bool eventsDue = !s.search.cancelSearch && SkipUnmatchableLines(app, plan, progress, labelLine);
                if (!eventsDue) {
                    ++progress;
                    ++s.search.linesScanned;
                    if (!s.search.transientCatalog && progress == 100) {
                        progress = 0;
                        labelLine = s.search.linesScanned;
                        app.searchProgressWindow.window.visible = true;
                        eventsDue = pump.Due();
                    }
                }
                if (eventsDue) {
                    if (queue) CommitQueuedRecords(app);
                    putLabel();
                    PumpEvents(app);
                }
            }
            if (s.search.cancelSearch) {
                StopWalkByBlocks(app);
                if (queue) CommitQueuedRecords(app);
                putLabel();
                s.search.recordBuffer.assign(session.lastLine);
                s.search.catalogOpen = false;
                session.catalog.Close();
                session.matches.Flush();
                return false;
            }
            // A walk by blocks that goes on after the events reads the counted line itself.
            if (counted && WalkByBlocksRunning(app)) {
                counted = false;
                continue;
            }
            counted = false;
            bool taken = false;
            if (queue) {
                std::string_view marker;
                if (QueueNextRecord(app, plan, marker) || s.search.endOfCatalog) continue;
                taken = TakeRecord(app, marker);
            } else {
                taken = ScanRecord(app, plan);
            }
            if (taken) {
                putLabel();
                s.object.source = ObjectSource::Found;
                s.object.riseSetValid = false;
                if (!s.search.savingMatches) session.matches.Flush();
                ReportMatchesWriteFailure(app);
                return true;
            }
        }
        putLabel();
        session.catalog.Close();
        if (s.search.secondName.empty() || !s.search.altSecondName) break;
        // The alternative name: a second pass from the top of the catalog.
        s.search.altSecondName = false;
        session.searchingLabelShown = false;
        s.search.endOfCatalog = false;
        s.search.searchName = s.search.secondName;
        s.search.secondName.clear();
        pattern = UpperCase(s.search.searchName);
        plan = PlanScan(s.search, pattern);
        if (!OpenCatalogForSearch(app)) {
            MessageUnlessScript(app, "CANNOT OPEN CATALOG " + s.files.catalogFileName);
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
    s.search.cancelSearch = false;

    std::string prompt =
        "Name of Object to Search for In Current Catalog " + s.files.catalogFileName + " Up to " + "12" + " Chars";
    if (UpperCase(s.files.catalogFileName) == "FULL.NCT")
        prompt +=
            "\n\r (Example: M31, crab, Mizar, Virgo, galaxy, NGC 7009, Gam Per, IC 434, 61 Cyg, HR 2491, Alp* Lib, "
            "etc.)";
    if (s.search.catalogHasLongNames)
        prompt += "\nCan be up to 16 chars ( > 8 is a Long Name).\nDouble-wildcard (**) forces search as Long Name";

    if (!name.empty()) {
        s.search.searchName = name;
        s.search.secondName = secondName;
    } else {
        s.search.minAltitude = -90;
        s.search.faintestMagnitude = 100;
        s.search.secondName.clear();
        std::string answer = dialogs.InputBox(prompt, "Search for Object in Catalog", s.search.lastSearchName);
        if (!answer.empty()) s.search.searchName = answer;
    }
    if (s.search.searchName.empty()) return false;

    app.search.catalog.Close();
    s.search.longNameSearch = false;
    s.search.catalogOpen = false;
    s.object.name1.clear();
    ResetSearch(app.state, app.mainWindow, app.search);
    s.object.body = Body::None;
    f.solarSystemList.selected = -1;

    const bool longPattern = s.search.searchName.find("**") != std::string::npos;
    if (f.detailedSearchButton.pressed) {
        if (longPattern || s.search.searchName.size() > 12) {
            s.search.longNameSearch = true;
        } else {
            std::string answer =
                dialogs.InputBox("Second Name to Search for, if any ", "Second Name?", s.search.lastSecondName);
            s.search.secondName = answer;
            if (!answer.empty()) s.search.lastSecondName = answer;
        }
        const std::string altitudePrompt = "Specify Minimum Altitude in Degrees (0 to 89 ) or click 'CANCEL' to ignore";
        std::string answer = dialogs.InputBox(altitudePrompt, "Set Minimum Altitude", "");
        if (!answer.empty()) {
            double value = NumericValue(answer);
            while (value < 0 || value > 89)
                value = NumericValue(dialogs.InputBox(altitudePrompt, "Set Minimum Altitude", ""));
            s.search.minAltitude = static_cast<float>(value);
        }
        const std::string magnitudePrompt = "Specify Faintest Magnitude (0 to 19 ) or click 'CANCEL' to ignore";
        answer = dialogs.InputBox(magnitudePrompt, "Set Faintest Magnitude", "");
        if (!answer.empty()) {
            double value = NumericValue(answer);
            while (value < 0 || value > 19)
                value = NumericValue(dialogs.InputBox(magnitudePrompt, "Set Faintest Magnitude", ""));
            s.search.faintestMagnitude = value;
        }
    } else if ((s.search.searchName.size() >= 13 || longPattern) && s.search.catalogHasLongNames) {
        s.search.longNameSearch = true;
    }

    const std::string typed = s.search.searchName;
    s.search.searchName = RemoveInnerSpaces(s.search.searchName);
    if (!s.search.catalogHasLongNames) {
        s.search.longNameSearch = false;
        s.search.longNameDisplay = false;
    } else {
        s.search.longNameDisplay = true;
    }
    s.search.lastSearchName = s.search.searchName;
    BeginAliasSearch(app, typed);

    s.search.linesScanned = 0;
    PrepareSearchingWindow(app, s.search.linesScanned);
    bool found = SearchCatalog(app);
    app.searchProgressWindow.window.visible = false;
    return found;
}

bool NextMatch(App& app) {
    auto& s = app.state;
    s.search.cancelSearch = false;
    if (s.search.matchCount - s.search.matchCursor > 1) {
        ++s.search.matchCursor;
        bool accepted = LoadStoredMatch(app, s.search.matchCursor + 1);
        s.object.riseSetValid = false;
        return accepted;
    }
    PrepareSearchingWindow(app);
    bool found = SearchCatalog(app);
    // A Save Matches walk keeps the window up until it ends.
    if (!s.search.savingMatches) app.searchProgressWindow.window.visible = false;
    s.object.riseSetValid = false;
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
    s.search.bestOfMode = false;
    s.search.altSecondName = false;
    if (s.search.transientCatalog) {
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
    s.search.bestOfMode = false;
    s.search.altSecondName = false;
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
    if (s.search.matchCursor <= 0) return;
    s.search.cancelSearch = false;
    LoadStoredMatch(app, s.search.matchCursor);
    --s.search.matchCursor;
    s.object.riseSetValid = false;
    RefreshAll(app);
}

void OnCancelSearch(App& app) { app.state.search.cancelSearch = true; }

}  // namespace nocta
