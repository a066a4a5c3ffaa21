#include "catalog/best_of.h"

#include <algorithm>
#include <limits>

#include "app/app.h"
#include "app/main_window.h"
#include "catalog/matches_file.h"
#include "catalog/search.h"
#include "desktop/open_document.h"
#include "telescope/sun_safety.h"

namespace nocta {

void BestOf_Click(App& app) {
    if (app.search.scanning) return;
    auto& s = app.state;
    // By day the suggestions would mostly be invisible; say so first.
    if (!s.ScriptMode && SunAltitudeNow(s) > kSunUpAltitude)
        app.platform.dialogs.MessageBox(kSunUpBestOfMessage, MessageButtons::Ok);
    s.BestOfMode = true;
    s.AltSecondName = true;
    s.MinAltitude = 20;
    if (!StartSearch(app, "*&", "*^") && !s.ScriptMode)
        app.platform.dialogs.MessageBox("Object not found in " + s.CatalogFileName, MessageButtons::Ok);
    Form_Load(app);
}

void WriteMatchButton_Click(App& app) {
    if (app.search.scanning) return;
    auto& s = app.state;
    auto& button = app.form1.WriteMatchButton;
    const std::string path = MatchesFilePath(s);
    if (s.CatalogOpen) {
        s.SavingMatches = true;
        while (s.SavingMatches && !s.CancelSearch && !s.TransientCatalog) {
            s.SavingMatches = NextMatch(app);
            app.search.scanning = true;
            app.platform.events.DoEvents();
            app.search.scanning = false;
        }
        s.SavingMatches = false;
        s.SavedMatchCount = s.MatchCursor + 1;
        // A list that has reached the limit of its counters no longer counts every entry written.
        if (s.MatchCount == std::numeric_limits<decltype(s.MatchCount)>::max())
            s.SavedMatchCount = static_cast<int>(std::min<long long>(app.search.entriesWritten, std::numeric_limits<int>::max()));
        app.search.matches.Close();
        auto answer = app.platform.dialogs.MessageBox(
            std::to_string(s.SavedMatchCount) + " Matches written to 'matches.txt'. View list of matches?",
            MessageButtons::YesNo);
        if (answer == MessageAnswer::Yes) OpenDocumentOrSay(app, path);
    } else {
        OpenDocumentOrSay(app, path);
    }
    button.caption = "View Matches";
    button.tooltip = "View the list of " + std::to_string(s.SavedMatchCount) + " saved matches";
    Form_Load(app);
}

}  // namespace nocta
