#include <gtest/gtest.h>

#include <filesystem>

#include "actions/best_of.h"
#include "search_fixture.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/script_run.h"
#include "state/search_progress_window_model.h"
#include "state/search_state.h"

namespace nocta::testing {
namespace {

using Search = SearchFixture;

TEST_F(Search, SimpleSearchFindsEachMatchInTurnThenSaysNoMore) {
    WriteCatalog(
        {High({"M 31", "NGC 224"}), High({"M 42"}), High({"M310"}), High({"NGC 7009"}), High({"x", "M 31 A"})});
    const std::string before = Catalog();
    Answer({"m 31"});
    OnSimpleSearch(app);

    ASSERT_EQ(dialogs.inputsAsked.size(), 1u);
    EXPECT_EQ(dialogs.inputsAsked[0].prompt, "Name of Object to Search for In Current Catalog TEST.NCT Up to 12 Chars");
    EXPECT_EQ(dialogs.inputsAsked[0].title, "Search for Object in Catalog");
    EXPECT_EQ(dialogs.inputsAsked[0].defaultText, "");
    EXPECT_EQ(s.search.searchName, "m31");
    EXPECT_EQ(s.search.lastSearchName, "m31");
    EXPECT_EQ(Shown(), "M 31");
    EXPECT_EQ(s.object.source, ObjectSource::Found);
    EXPECT_TRUE(s.search.catalogOpen);
    EXPECT_EQ(s.search.matchCount, 1);
    EXPECT_EQ(s.search.linesScanned, 1);
    EXPECT_TRUE(f.nextMatchButton.visible);
    EXPECT_EQ(f.nextMatchButton.caption, "(1) Next Match");
    EXPECT_FALSE(app.searchProgressWindow.window.visible);

    OnNextMatch(app);
    EXPECT_EQ(Shown(), "M310");
    EXPECT_EQ(s.search.linesScanned, 3);  // resumed after the first match, not from the top
    OnNextMatch(app);
    EXPECT_EQ(Trim(s.object.name2), "M 31 A");  // found by its second name
    EXPECT_EQ(f.nextMatchButton.caption, "(3) Next Match");
    EXPECT_TRUE(dialogs.messagesShown.empty());

    OnNextMatch(app);
    EXPECT_EQ(Messages(), std::vector<std::string>{"No More Matches for m31  found in Catalog TEST.NCT"});
    EXPECT_FALSE(s.search.catalogOpen);
    EXPECT_FALSE(f.nextMatchButton.visible);
    EXPECT_EQ(s.search.matchCount, 3);
    EXPECT_EQ(f.saveMatchesButton.caption, "View Matches");
    EXPECT_EQ(Catalog(), before);
}

TEST_F(Search, PreviousWalksBackAndNextReplaysWithoutReading) {
    WriteCatalog({High({"STAR 1"}), High({"STAR 2"}), High({"OTHER"}), High({"STAR 3"})});
    Answer({"STAR"});
    OnSimpleSearch(app);
    OnPreviousMatch(app);  // at the first match: nothing happens
    EXPECT_EQ(Shown(), "STAR 1");
    EXPECT_EQ(s.search.matchCursor, 0);
    OnNextMatch(app);
    OnNextMatch(app);
    ASSERT_EQ(Shown(), "STAR 3");
    EXPECT_TRUE(f.previousMatchButton.visible);

    OnPreviousMatch(app);
    EXPECT_EQ(Shown(), "STAR 2");
    OnPreviousMatch(app);
    EXPECT_EQ(Shown(), "STAR 1");
    EXPECT_FALSE(f.previousMatchButton.visible);
    EXPECT_EQ(f.nextMatchButton.caption, "(1) Next Match");

    const int linesRead = s.search.linesScanned;
    OnNextMatch(app);
    OnNextMatch(app);
    EXPECT_EQ(Shown(), "STAR 3");
    EXPECT_EQ(s.search.linesScanned, linesRead);
    EXPECT_EQ(s.search.matchCount, 3);
    EXPECT_TRUE(dialogs.messagesShown.empty());
}

TEST_F(Search, MatchListGrowsBy25AndEveryMatchStaysReachable) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 60; ++i) lines.push_back(High({"S" + std::to_string(i)}));
    WriteCatalog(lines);
    ASSERT_TRUE(StartSearch(app, "S", ""));
    struct Step {
        int count;
        int listSize;
    };
    for (Step step : {Step{24, 25}, Step{25, 50}, Step{49, 50}, Step{50, 75}, Step{60, 75}}) {
        while (s.search.matchCount < step.count) ASSERT_TRUE(NextMatch(app));
        EXPECT_EQ(s.search.matchListSize, step.listSize) << step.count;
        EXPECT_EQ(s.search.matchList.size(), static_cast<std::size_t>(step.listSize) + 1) << step.count;
    }
    for (int i = 60; i >= 2; --i) {
        ASSERT_EQ(Shown(), "S" + std::to_string(i));
        OnPreviousMatch(app);
    }
    EXPECT_EQ(Shown(), "S1");
    EXPECT_EQ(s.search.matchList[1], FixedWidth(lines[0], 100));
}

TEST_F(Search, DetailedSearchFiltersByAltitudeAndMagnitude) {
    WriteCatalog({Low({"STAR A"}), High({"STAR B"}, " 3.00"), High({"STAR C"}, "12.50"), High({"STAR D"}, " 9.90"),
                  Low({"STAR E"})});
    // Out-of-range answers are asked again: 90 then 89; 19.5 then 10.
    Answer({"STAR", "", "90", "89x", "19.5", "10"});
    f.detailedSearchButton.pressed = false;
    OnDetailedSearch(app);
    ASSERT_EQ(dialogs.inputsAsked.size(), 6u);
    EXPECT_EQ(dialogs.inputsAsked[1].prompt, "Second Name to Search for, if any ");
    EXPECT_EQ(dialogs.inputsAsked[1].title, "Second Name?");
    for (int i : {2, 3}) {
        EXPECT_EQ(dialogs.inputsAsked[i].prompt,
                  "Specify Minimum Altitude in Degrees (0 to 89 ) or click 'CANCEL' to ignore");
        EXPECT_EQ(dialogs.inputsAsked[i].title, "Set Minimum Altitude");
    }
    for (int i : {4, 5}) {
        EXPECT_EQ(dialogs.inputsAsked[i].prompt, "Specify Faintest Magnitude (0 to 19 ) or click 'CANCEL' to ignore");
        EXPECT_EQ(dialogs.inputsAsked[i].title, "Set Faintest Magnitude");
    }
    EXPECT_EQ(s.search.minAltitude, 89);
    EXPECT_EQ(s.search.faintestMagnitude, 10);
    EXPECT_FALSE(f.detailedSearchButton.pressed);
    // 89° is above the pole star's reach at 50° N: nothing qualifies.
    EXPECT_EQ(s.object.source, ObjectSource::None);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "Object STAR  Not Found in Catalog TEST.NCT\n\rAbove  89 Degrees\n\rBrighter than Mag 10"});

    dialogs.messagesShown.clear();
    Answer({"STAR", "", "20", "10"});
    OnDetailedSearch(app);
    EXPECT_EQ(Shown(), "STAR B");
    OnNextMatch(app);
    EXPECT_EQ(Shown(), "STAR D");
    OnNextMatch(app);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "No More Matches for STAR  found in Catalog TEST.NCT\n\rAbove  20 Degrees\n\rBrighter than Mag 10"});
    // The last accepted match is current again, under the cursor that shows it.
    EXPECT_EQ(Shown(), "STAR D");
    EXPECT_EQ(s.search.matchCount, 2);
    EXPECT_EQ(s.search.matchCursor, 1);
    EXPECT_FALSE(f.nextMatchButton.visible);
    OnPreviousMatch(app);
    EXPECT_EQ(Shown(), "STAR B");
}

TEST_F(Search, EmptyLimitAnswersLeaveTheLimitsOff) {
    WriteCatalog({Low({"STAR A"}, "15.00")});
    s.search.minAltitude = 30;
    s.search.faintestMagnitude = 5;
    Answer({"STAR", "", "", ""});
    OnDetailedSearch(app);
    EXPECT_EQ(s.search.minAltitude, -90);
    EXPECT_EQ(s.search.faintestMagnitude, 100);
    EXPECT_EQ(Shown(), "STAR A");
}

TEST_F(Search, SecondNameIsAConditionOnTheSameRecord) {
    WriteCatalog({High({"M 31", "NGC 224"}), High({"M 32", "NGC 221"}), High({"NGC 221"}), High({"M 33", "NGC 598"})});
    Answer({"M", "ngc 221", "", ""});
    OnDetailedSearch(app);
    EXPECT_EQ(Shown(), "M 32");
    EXPECT_EQ(s.search.lastSecondName, "ngc 221");
    OnNextMatch(app);
    EXPECT_EQ(Messages(), std::vector<std::string>{"No More Matches for M ngc 221 found in Catalog TEST.NCT"});
    EXPECT_EQ(s.search.matchCount, 1);
}

TEST_F(Search, CancelStopsAtAHundredRecordBoundaryWithoutAMessage) {
    std::vector<std::string> lines{High({"M 31"})};
    for (int i = 0; i < 1000; ++i) lines.push_back(High({"FILL" + std::to_string(i)}));
    lines.push_back(High({"M 31 B"}));
    WriteCatalog(lines);
    ASSERT_TRUE(StartSearch(app, "M31", ""));
    // Next Match lets events run once before the scan, then every hundred records.
    events.onPump = [this](int) {
        if (s.search.linesScanned >= 250) OnCancelSearch(app);
    };
    OnNextMatch(app);
    EXPECT_TRUE(dialogs.messagesShown.empty());
    EXPECT_FALSE(s.search.catalogOpen);
    EXPECT_EQ(s.search.linesScanned, 1 + 300);  // the first match, then three hundred records of this call
    EXPECT_EQ(s.search.matchCount, 1);
    EXPECT_EQ(Shown(), "M 31");
    // The matches so far are in the file.
    EXPECT_NE(MatchesText().find(" 1. M 31"), std::string::npos);
}

TEST_F(Search, EndOfSearchMessages) {
    WriteCatalog({High({"VEGA"}), High({"DENEB"})});
    struct Case {
        std::string name, second;
        bool findFirst;
        std::string message;
    };
    const Case cases[] = {
        {"ALTAIR", "", false, "Object ALTAIR  Not Found in Catalog TEST.NCT"},
        {"VEGA", "", true, "No More Matches for VEGA  found in Catalog TEST.NCT"},
        {"VEGA", "*", true, "No More Matches for VEGA * found in Catalog TEST.NCT"},
        {"VEGAVEGAVEGAV", "X", false, "Object VEGAVEGAVEGAV X Not Found in Catalog TEST.NCT"},
        {"VEG*", "", true, "No More Matches for VEG*  found in Catalog TEST.NCT"},
    };
    for (const auto& c : cases) {
        dialogs.messagesShown.clear();
        ASSERT_EQ(StartSearch(app, c.name, c.second), c.findFirst) << c.name;
        if (c.findFirst) {
            EXPECT_FALSE(NextMatch(app));
        }
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.name;
    }
    // The long-name variant leaves the second name out once something was found.
    WriteCatalog({High({"ABCDEFGHIJKL", "Q"})});
    dialogs.messagesShown.clear();
    ASSERT_TRUE(StartSearch(app, "ABCDEFGHIJKLM", "Q"));
    EXPECT_FALSE(NextMatch(app));
    EXPECT_EQ(Messages(), std::vector<std::string>{"No More Matches for ABCDEFGHIJKLM  found in Catalog TEST.NCT"});

    // Scripts see no message box.
    dialogs.messagesShown.clear();
    s.script.active = true;
    EXPECT_FALSE(StartSearch(app, "ALTAIR", ""));
    s.files.catalogFileName = "MISSING.NCT";
    EXPECT_FALSE(StartSearch(app, "VEGA", ""));
    EXPECT_TRUE(dialogs.messagesShown.empty());
}

TEST_F(Search, CancelledNamePromptRepeatsThePreviousSearchOrDoesNothing) {
    WriteCatalog({High({"VEGA"})});
    OnSimpleSearch(app);  // Cancel with no earlier search
    EXPECT_EQ(s.object.source, ObjectSource::None);
    EXPECT_TRUE(dialogs.messagesShown.empty());
    EXPECT_FALSE(s.search.catalogOpen);

    Answer({"vega"});
    OnSimpleSearch(app);
    Answer({""});
    OnSimpleSearch(app);
    EXPECT_EQ(dialogs.inputsAsked.back().defaultText, "vega");
    EXPECT_EQ(Shown(), "VEGA");
    EXPECT_EQ(s.search.matchCount, 1);
}

TEST_F(Search, BadCatalogLinesAreReadWithoutHarm) {
    std::string bytes;
    bytes += High({"GOOD 1"}) + "\r\n";
    bytes += "SHORT 1\r\n";                                      // a name and nothing else
    bytes += "\r\n\r\n";                                         // blank lines
    bytes += High({"GOOD 2"}) + std::string(400, 'X') + "\r\n";  // too long
    bytes += std::string("\0\x01\xFF\xFEgarbage\x80", 13) + std::string(5000, '\xAA') + "\n";
    bytes += "LF ONLY\nCR ONLY\rGOOD 3";  // other line ends, no line end at the end
    dir.Write("TEST.NCT", bytes);

    std::vector<std::string> names;
    ASSERT_TRUE(StartSearch(app, "*", ""));
    do names.push_back(Trim(s.search.matchList[static_cast<std::size_t>(s.search.matchCount)].substr(0, 12)));
    while (NextMatch(app));
    EXPECT_EQ(names.size(), 7u);
    EXPECT_EQ(names.front(), "GOOD 1");
    EXPECT_EQ(names[1], "SHORT 1");
    EXPECT_EQ(names[2], "GOOD 2");
    EXPECT_EQ(names[4], "LF ONLY");
    EXPECT_EQ(names[5], "CR ONLY");
    EXPECT_EQ(names[6], "GOOD 3");
    for (int i = 1; i <= s.search.matchCount; ++i)
        EXPECT_EQ(s.search.matchList[static_cast<std::size_t>(i)].size(), 100u);
    EXPECT_EQ(dir.Read("TEST.NCT"), bytes);
    EXPECT_EQ(Messages().back(), "No More Matches for *  found in Catalog TEST.NCT");
}

TEST_F(Search, LinesAcrossReadBuffersStayWhole) {
    // The reader fills 256 KiB at a time: this layout puts one CR as the last
    // byte of the first fill and its LF at the start of the next, and one line
    // of 600,000 bytes across three fills.
    std::vector<std::string> lines{High({"FIRST"}) + "12345"};
    for (int i = 0; i < 2568 + 3000; ++i) lines.push_back(High({"S" + std::to_string(i)}));
    lines.push_back("HUGE" + std::string(600000, 'x'));
    lines.push_back(High({"LAST"}));
    WriteCatalog(lines);
    ASSERT_EQ(lines[0].size() + 2 + 2568 * 102 + 101, 256u * 1024);

    ASSERT_TRUE(StartSearch(app, "*", ""));
    while (NextMatch(app)) {}
    EXPECT_EQ(s.search.matchCount, static_cast<int>(std::min<std::size_t>(lines.size(), 32767)));
    EXPECT_EQ(s.search.linesScanned, static_cast<int>(lines.size()) + 1);  // every line once, then the end
    for (std::size_t i :
         {std::size_t{1}, std::size_t{2569}, std::size_t{2570}, std::size_t{2571}, lines.size() - 1, lines.size()}) {
        EXPECT_EQ(s.search.matchList[i], FixedWidth(lines[i - 1], 100)) << i;
    }
}

TEST_F(Search, MissingUnreadableOrVanishingCatalog) {
    EXPECT_FALSE(StartSearch(app, "VEGA", ""));
    EXPECT_EQ(Messages(), std::vector<std::string>{"CANNOT OPEN CATALOG TEST.NCT"});
    EXPECT_FALSE(s.search.catalogOpen);

    std::filesystem::create_directory(dir.path() / "DIR.NCT");
    s.files.catalogFileName = "DIR.NCT";
    dialogs.messagesShown.clear();
    EXPECT_FALSE(StartSearch(app, "VEGA", ""));
    EXPECT_EQ(Messages(), std::vector<std::string>{"CANNOT OPEN CATALOG DIR.NCT"});

    // Deleted while a search is positioned in it: the open file reads on to its end.
    s.files.catalogFileName = "TEST.NCT";
    auto path = WriteCatalog({High({"VEGA"}), High({"VEGA B"})});
    ASSERT_TRUE(StartSearch(app, "VEGA", ""));
    std::filesystem::remove(path);
    EXPECT_TRUE(NextMatch(app));
    EXPECT_EQ(Shown(), "VEGA B");
    dialogs.messagesShown.clear();
    EXPECT_FALSE(NextMatch(app));
    EXPECT_EQ(Messages(), std::vector<std::string>{"No More Matches for VEGA  found in Catalog TEST.NCT"});
    // Once exhausted, Next starts over and finds the file gone.
    dialogs.messagesShown.clear();
    EXPECT_FALSE(NextMatch(app));
    EXPECT_EQ(Messages(), std::vector<std::string>{"CANNOT OPEN CATALOG TEST.NCT"});
}

TEST_F(Search, HostilePatterns) {
    WriteCatalog({High({"VEGA"}), High({"ABCDEFGHIJKL"}), Low({"DENEB"})});
    struct Case {
        std::string pattern;
        int matches;
    };
    const Case cases[] = {
        {"     ", 0}, {"***", 3}, {"*", 3}, {std::string(500, 'Q'), 0}, {"ABCDEFGHIJKL" + std::string(488, 'Z'), 1},
    };
    for (const auto& c : cases) {
        dialogs.messagesShown.clear();
        int found = 0;
        if (StartSearch(app, c.pattern, "")) {
            ++found;
            while (NextMatch(app)) ++found;
        }
        EXPECT_EQ(found, c.matches) << c.pattern.size();
        EXPECT_EQ(dialogs.messagesShown.size(), 1u);
    }
    EXPECT_EQ(Messages()[0].rfind("No More Matches for ABCDEFGHIJKLZZ", 0), 0u);
}

TEST_F(Search, ControlLinesAreRejectedOutsideBestOfTheSky) {
    WriteCatalog({"!Planet=05  00          00", "!Comment line", High({"VEGA"})});
    ASSERT_TRUE(StartSearch(app, "*", ""));
    EXPECT_EQ(Shown(), "VEGA");
    EXPECT_EQ(s.search.linesScanned, 3);
}

TEST_F(Search, ClicksDuringAScanAreIgnored) {
    std::vector<std::string> lines;
    for (int i = 0; i < 250; ++i) lines.push_back(High({"FILL"}));
    lines.push_back(High({"VEGA"}));
    WriteCatalog(lines);
    int nested = 0;
    events.onPump = [this, &nested](int) {
        ++nested;
        OnSimpleSearch(app);
        OnNextMatch(app);
        OnPreviousMatch(app);
        OnSaveMatches(app);
        OnBestOfTheSky(app);
    };
    Answer({"VEGA"});
    OnSimpleSearch(app);
    EXPECT_GE(nested, 3);
    EXPECT_EQ(dialogs.inputsAsked.size(), 1u);
    EXPECT_EQ(Shown(), "VEGA");
    EXPECT_TRUE(dialogs.messagesShown.empty());
}

TEST_F(Search, LongNameCatalogComparesTheWholeField) {
    std::string first = Record({"Andromeda Ga", "laxy"}, 0.7, 41);
    first[87] = 'L';
    WriteCatalog({first, Record({"M 31"}, 0.7, 41)});
    s.search.catalogHasLongNames = true;
    ASSERT_TRUE(StartSearch(app, "Andromeda Galaxy", ""));
    EXPECT_TRUE(s.search.longNameSearch);
    EXPECT_TRUE(s.search.longNameDisplay);
    EXPECT_EQ(s.search.matchCount, 1);
    // Twelve characters or fewer without "**": the five short fields.
    ASSERT_TRUE(StartSearch(app, "laxy", ""));
    EXPECT_FALSE(s.search.longNameSearch);
    ASSERT_TRUE(StartSearch(app, "Andro**", ""));
    EXPECT_TRUE(s.search.longNameSearch);
    std::string prompt;
    Answer({""});
    OnSimpleSearch(app);
    EXPECT_NE(dialogs.inputsAsked.back().prompt.find(
                  "\nCan be up to 16 chars ( > 8 is a Long Name).\nDouble-wildcard (**) forces search as Long Name"),
              std::string::npos);
}

TEST_F(Search, TransientCatalogNotFoundMessage) {
    // Positions of 2004 only; the clock reads 2026.
    WriteCatalog({Record({"0315 04 2004", "C/2004 Q2"}, 3, 20, " 5.00", "2000", 'T')});
    s.search.transientCatalog = true;
    s.clock.realTime = true;
    ASSERT_FALSE(StartSearch(app, "1218 22 2026", ""));
    const std::string base =
        "The Transient Catalog TEST.NCT contains no positions for the time set in NOCTA. "
        "Either change the time, or change catalogs.";
    EXPECT_EQ(Messages(),
              std::vector<std::string>{base + "\n\rThis catalog appears to be obsolete, and should be deleted."});
    EXPECT_EQ(events.pumped, 0);  // a transient lookup shows no Searching window
    dialogs.messagesShown.clear();
    s.clock.realTime = false;
    s.search.transientCatalog = true;
    ASSERT_FALSE(StartSearch(app, "1218 22 2026", ""));
    EXPECT_EQ(Messages(), std::vector<std::string>{base});
}

}  // namespace
}  // namespace nocta::testing
