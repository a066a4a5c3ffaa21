#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "actions/best_of.h"
#include "search_fixture.h"
#include "state/current_object.h"
#include "state/main_window_model.h"
#include "state/search_progress_window_model.h"
#include "state/search_state.h"

namespace nocta::testing {
namespace {

using BestOfTheSky = SearchFixture;
using SaveMatches = SearchFixture;

TEST_F(BestOfTheSky, FirstPassThenSecondPassThenNoMore) {
    std::vector<std::string> lines{High({"M 42       &"}), Low({"M 57       &"}), High({"M 13       ^"}),
                                   High({"BOTH       &", "x^"}), High({"Vega"})};
    for (int i = 0; i < 150; ++i) lines.push_back(High({"FILL"}));
    WriteCatalog(lines);
    std::vector<std::string> labels;
    events.onPump = [&](int) { labels.push_back(app.searchProgressWindow.progressLabel.caption); };

    OnBestOfTheSky(app);
    EXPECT_TRUE(dialogs.inputsAsked.empty());
    EXPECT_EQ(s.search.minAltitude, 20);
    EXPECT_EQ(Shown(), "M 42");
    EXPECT_EQ(f.nextMatchButton.caption, "(1) Next Suggestion");
    std::vector<std::string> shown{Shown()};
    while (NextMatch(app)) shown.push_back(Shown());
    EXPECT_EQ(shown, (std::vector<std::string>{"M 42", "BOTH", "M 13", "BOTH"}));
    EXPECT_EQ(Messages(), std::vector<std::string>{"No More 'Best of the Sky'"});
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Searching for the Very Best!"), labels.end());
    EXPECT_EQ(MatchesText().rfind("NOCTA+S Search= \"Best of the Sky\"\r\n", 0), 0u);
}

TEST_F(BestOfTheSky, NothingMarkedMeansNoSuggestion) {
    WriteCatalog({High({"Vega"}), High({"Deneb"})});
    OnBestOfTheSky(app);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"No More 'Best of the Sky'", "Object not found in TEST.NCT"}));
    EXPECT_EQ(s.object.source, ObjectSource::None);
}

TEST_F(BestOfTheSky, KeepsTheMagnitudeLimitOfADetailedSearchButNotOfASimpleOne) {
    WriteCatalog({High({"FAINT      &"}, "12.00"), High({"BRIGHT     &"}, " 4.00")});
    Answer({"BRIGHT", "", "", "10"});
    OnDetailedSearch(app);
    ASSERT_EQ(s.search.faintestMagnitude, 10);
    OnBestOfTheSky(app);
    EXPECT_EQ(Shown(), "BRIGHT");
    EXPECT_EQ(s.search.matchCount, 1);

    Answer({"BRIGHT"});
    OnSimpleSearch(app);
    EXPECT_EQ(s.search.faintestMagnitude, 100);
    OnBestOfTheSky(app);
    EXPECT_EQ(Shown(), "FAINT");
}

TEST_F(BestOfTheSky, PlanetMarkerLinesApplyTheirOwnLimits) {
    t.clock.now = {2026, 12, 18, 12, 0, 0};  // the Sun about 16° high at 50° N, longitude 0
    ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
    WriteCatalog({"!Planet=00 &60          00", "!Planet=00 &05          00", "!Planet=12 &00          00",
                  "!Other     &", High({"Vega       &"})});
    OnBestOfTheSky(app);
    EXPECT_EQ(s.object.body, Body::Sun);
    EXPECT_EQ(s.search.linesScanned, 2);  // the 60° Sun line was passed over
    ASSERT_TRUE(NextMatch(app));
    EXPECT_EQ(Shown(), "Vega");  // body 12 and the unknown control line are skipped
    std::string file = MatchesText();
    EXPECT_NE(file.find("\r\n 1 . Sun          Dist="), std::string::npos);
    EXPECT_NE(file.find("\r\n 2. Vega"), std::string::npos);
}

TEST_F(SaveMatches, DuringASearchWalksToTheEndAndOffersTheFile) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 30; ++i) {
        lines.push_back(High({"S" + std::to_string(i)}));
        for (int j = 0; j < (i == 29 ? 150 : 5); ++j) lines.push_back(High({"FILL"}));
    }
    WriteCatalog(lines);
    std::vector<std::string> labels;
    events.onPump = [&](int) { labels.push_back(app.searchProgressWindow.progressLabel.caption); };
    ASSERT_TRUE(StartSearch(app, "S", ""));
    OnSaveMatches(app);

    EXPECT_EQ(Messages(), std::vector<std::string>{"30 Matches written to 'matches.txt'. View list of matches?"});
    EXPECT_EQ(dialogs.messagesShown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(t.desktop.opened, std::vector<std::string>{dir.str() + "/MATCHES.TXT"});
    EXPECT_EQ(f.saveMatchesButton.caption, "View Matches");
    EXPECT_EQ(f.saveMatchesButton.tooltip, "View the list of 30 saved matches");
    EXPECT_EQ(Shown(), "S30");  // the final matching object
    EXPECT_FALSE(s.search.savingMatches);
    // Progress while the walk scans the long stretch without matches after S29 (line 169; S30 is line 320).
    const std::string prefix = "Saving Matches - line ";
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const std::string& label) {
        if (label.rfind(prefix, 0) != 0) return false;
        const int line = std::stoi(label.substr(prefix.size()));
        return line > 169 && line < 320;
    }));
    std::string file = MatchesText();
    EXPECT_NE(file.find("\r\n30. S30"), std::string::npos);
    EXPECT_EQ(file.find("31."), std::string::npos);

    // After the end the button only opens the file.
    dialogs.messagesShown.clear();
    OnSaveMatches(app);
    EXPECT_TRUE(dialogs.messagesShown.empty());
    EXPECT_EQ(t.desktop.opened.size(), 2u);
    EXPECT_EQ(f.saveMatchesButton.tooltip, "View the list of 30 saved matches");
}

TEST_F(SaveMatches, AnsweringNoOpensNothing) {
    WriteCatalog({High({"S1"}), High({"S2"})});
    ASSERT_TRUE(StartSearch(app, "S", ""));
    dialogs.messageAnswers.push_back(MessageAnswer::No);
    OnSaveMatches(app);
    EXPECT_EQ(Messages(), std::vector<std::string>{"2 Matches written to 'matches.txt'. View list of matches?"});
    EXPECT_TRUE(t.desktop.opened.empty());
}

TEST_F(SaveMatches, CancelStopsTheWalkAndTheCountIsWhatWasWalked) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 10; ++i) {
        lines.push_back(High({"S" + std::to_string(i)}));
        for (int j = 0; j < 149; ++j) lines.push_back(High({"FILL"}));
    }
    WriteCatalog(lines);
    ASSERT_TRUE(StartSearch(app, "S", ""));
    events.onPump = [this](int) {
        if (s.search.linesScanned >= 700) OnCancelSearch(app);
    };
    OnSaveMatches(app);
    // S5 is line 601, S6 line 751: the cancel is serviced at line 701.
    EXPECT_EQ(s.search.linesScanned, 701);
    EXPECT_EQ(s.search.matchCount, 5);
    EXPECT_EQ(Messages(), std::vector<std::string>{"5 Matches written to 'matches.txt'. View list of matches?"});
    EXPECT_EQ(f.saveMatchesButton.tooltip, "View the list of 5 saved matches");
    EXPECT_FALSE(s.search.catalogOpen);
    EXPECT_NE(MatchesText().find("\r\n 5. S5"), std::string::npos);
}

}  // namespace
}  // namespace nocta::testing

namespace nocta::testing {
namespace {

TEST_F(SaveMatches, MoreMatchesThanTheListCanCount) {
    std::string bytes;
    const int records = 33000;
    for (int i = 1; i <= records; ++i) bytes += High({"S" + std::to_string(i)}) + "\r\n";
    dir.Write("TEST.NCT", bytes);
    ASSERT_TRUE(StartSearch(app, "S", ""));
    OnSaveMatches(app);
    EXPECT_EQ(Messages(), std::vector<std::string>{"33000 Matches written to 'matches.txt'. View list of matches?"});
    // With 16-bit counters the list stops at 32767 and its newest slot takes each later match.
    const long long cap = std::numeric_limits<decltype(s.search.matchCount)>::max();
    EXPECT_EQ(s.search.matchCount, std::min<long long>(records, cap));
    EXPECT_EQ(Shown(), "S33000");
    std::string file = MatchesText();
    EXPECT_NE(file.find("\r\n32767.S32767"), std::string::npos);
    EXPECT_NE(file.find("\r\n33000.S33000"), std::string::npos);
    OnPreviousMatch(app);
    EXPECT_EQ(Shown(), "S" + std::to_string(records <= cap ? records - 1 : cap - 1));
}

}  // namespace
}  // namespace nocta::testing
