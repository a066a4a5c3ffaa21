#include "actions/best_of.h"

#include <algorithm>
#include <limits>

#include "actions/main_window_actions.h"
#include "actions/matches_file.h"
#include "actions/open_document.h"
#include "actions/search.h"
#include "actions/sun_safety.h"
#include "state/app.h"
#include "state/catalog_files.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/platform.h"
#include "state/script_run.h"
#include "state/search_progress_window_model.h"
#include "state/search_state.h"
#include "views/main_window.h"

namespace nocta {

void OnBestOfTheSky(App& app) {
    if (app.search.scanning) return;
    auto& s = app.state;
    // By day the suggestions would mostly be invisible; say so first.
    if (!s.script.active && SunIsUp(s)) app.platform.dialogs.MessageBox(kSunUpBestOfMessage, MessageButtons::Ok);
    s.search.bestOfMode = true;
    s.search.altSecondName = true;
    s.search.minAltitude = 20;
    if (!StartSearch(app, "*&", "*^") && !s.script.active)
        app.platform.dialogs.MessageBox("Object not found in " + s.files.catalogFileName, MessageButtons::Ok);
    RefreshAll(app);
}

void OnSaveMatches(App& app) {
    if (app.search.scanning) return;
    auto& s = app.state;
    auto& button = app.mainWindow.saveMatchesButton;
    const std::string path = MatchesFilePath(s);
    if (s.search.catalogOpen) {
        s.search.savingMatches = true;
        // The records of the walk share the clock's times, worked out again after window events.
        app.search.timesCurrent = false;
        while (s.search.savingMatches && !s.search.cancelSearch && !s.search.transientCatalog) {
            s.search.savingMatches = NextMatch(app);
            if (!app.platform.events.Due()) continue;
            app.search.scanning = true;
            app.platform.events.DoEvents();
            app.search.scanning = false;
            app.search.timesCurrent = false;
        }
        s.search.savingMatches = false;
        app.search.timesCurrent = false;
        // The Searching window stayed up through the walk: shown once, not once per match.
        app.searchProgressWindow.window.visible = false;
        s.search.savedMatchCount = s.search.matchCursor + 1;
        // A list that has reached the limit of its counters no longer counts every entry written.
        if (s.search.matchCount == std::numeric_limits<decltype(s.search.matchCount)>::max())
            s.search.savedMatchCount =
                static_cast<int>(std::min<long long>(app.search.entriesWritten, std::numeric_limits<int>::max()));
        app.search.matches.Close();
        auto answer = app.platform.dialogs.MessageBox(
            std::to_string(s.search.savedMatchCount) + " Matches written to 'matches.txt'. View list of matches?",
            MessageButtons::YesNo);
        if (answer == MessageAnswer::Yes)
            OpenDocumentOrSay(app.platform.desktop, app.platform.dialogs, s.script.active, path);
    } else {
        OpenDocumentOrSay(app.platform.desktop, app.platform.dialogs, s.script.active, path);
    }
    button.caption = "View Matches";
    button.tooltip = "View the list of " + std::to_string(s.search.savedMatchCount) + " saved matches";
    RefreshAll(app);
}

}  // namespace nocta
