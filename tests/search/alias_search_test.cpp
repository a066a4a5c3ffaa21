// A search through the alias index beside the catalog: the named records
// first, then the ordinary scan without them; a bad index changes nothing
// but a note, said once.
#include <gtest/gtest.h>

#include "actions/alias_search.h"
#include "search_fixture.h"
#include "state/catalog_files.h"
#include "state/files_state.h"
#include "state/script_run.h"
#include "state/search_state.h"

namespace nocta::testing {
namespace {

struct AliasSearchTest : SearchFixture {
    void SetUp() override {
        SearchFixture::SetUp();
        s.script.active = true;  // no message box at the end of a search
        WriteCatalog({High({"M 33", "NGC 598", "Triangulum"}), High({"M 36", "Pinwheel Cl"}),
                      High({"M 101", "NGC 5457", "Pinwheel"}), Low({"Sirius", "Alp CMa"}),
                      High({"Albireo", "Bet1 Cyg"}), High({"Bet2 Cyg"}), High({"NGC 5139", "Ome Cen Cl"})});
    }
    void WriteIndex(const std::string& text, const std::string& name = "TEST.ALIASES.TXT") { dir.Write(name, text); }

    // Name1 of every match of a search for `name`, walked to the end.
    std::vector<std::string> AllMatches(const std::string& name) {
        std::vector<std::string> found;
        if (!StartSearch(app, name, "")) return found;
        do found.push_back(Shown());
        while (NextMatch(app));
        return found;
    }
    std::string Log() const { return dir.Read("NOCTALOG.TXT"); }
};

constexpr const char* kIndex =
    "# alias index 1\n"
    "Pinwheel\tM 101\n"
    "Pinwheel\tM 33\n"
    "Beta Cygni\tAlbireo\n"
    "Beta Cygni\tBet2 Cyg\n"
    "Dog Star\tSirius\n"
    "Omega Centauri\tNGC 5139\n"
    "Omega Centauri\tNo Such Thing\n"
    "Scopes\tTriangulum\n"
    "# end\n";

TEST_F(AliasSearchTest, IndexedNamesComeFirstThenTheScanWithoutRepeats) {
    WriteIndex(kIndex);
    EXPECT_EQ(AllMatches("Pinwheel"), (std::vector<std::string>{"M 101", "M 33", "M 36"}));
    EXPECT_EQ(AllMatches("the beta-cygni"), (std::vector<std::string>{"Albireo", "Bet2 Cyg"}));
    // A designation no record carries is passed over.
    EXPECT_EQ(AllMatches("omega centauri"), (std::vector<std::string>{"NGC 5139"}));
    // A designation found only in a later name field still leads to its record.
    EXPECT_EQ(AllMatches("Scopes"), (std::vector<std::string>{"M 33"}));
    // Names the index does not know: the ordinary search, exactly.
    EXPECT_EQ(AllMatches("M 3"), (std::vector<std::string>{"M 33", "M 36"}));
    EXPECT_EQ(AllMatches("Bet*"), (std::vector<std::string>{"Albireo", "Bet2 Cyg"}));
    EXPECT_EQ(dir.Read("NOCTALOG.TXT"), "");
}

TEST_F(AliasSearchTest, WildcardsAndAChangedCatalogFindTheRecordsWhereTheyNowAre) {
    WriteIndex(kIndex);
    EXPECT_EQ(AllMatches("Pin*"), (std::vector<std::string>{"M 101", "M 33", "M 36"}));
    EXPECT_EQ(AllMatches("*Star"), (std::vector<std::string>{"Sirius"}));
    // The catalog rewritten: the names are looked up in the new file, not in what was read before.
    WriteCatalog({High({"Sirius B", "Pup"}), High({"M 101", "NGC 5457", "Pinwheel"}), High({"Triangulum"}),
                  High({"M 33", "NGC 598"}), High({"Sirius", "Alp CMa", "Dog Star"})});
    EXPECT_EQ(AllMatches("Pinwheel"), (std::vector<std::string>{"M 101", "M 33"}));
    EXPECT_EQ(AllMatches("Dog Star"), (std::vector<std::string>{"Sirius"}));
    // A designation that is a first name on a later line wins over an earlier line's other name.
    EXPECT_EQ(AllMatches("Scopes"), (std::vector<std::string>{"Triangulum"}));
}

TEST_F(AliasSearchTest, IndexedMatchesPassTheFiltersAndFillTheMatchesFile) {
    WriteIndex(kIndex);
    s.search.minAltitude = 10;  // Sirius is below the horizon
    EXPECT_FALSE(StartSearch(app, "Dog Star", ""));
    EXPECT_EQ(s.search.matchCount, 0);
    s.search.minAltitude = -90;

    ASSERT_TRUE(StartSearch(app, "Pinwheel", ""));
    EXPECT_EQ(s.search.matchCount, 1);
    EXPECT_EQ(Trim(s.search.matchList[1].substr(0, 12)), "M 101");
    ASSERT_TRUE(NextMatch(app));
    ASSERT_TRUE(NextMatch(app));
    EXPECT_EQ(Shown(), "M 36");
    OnPreviousMatch(app);
    OnPreviousMatch(app);
    EXPECT_EQ(Shown(), "M 101");
    std::string matches = MatchesText();
    std::size_t m101 = matches.find("M 101"), m33 = matches.find("M 33"), m36 = matches.find("M 36");
    ASSERT_NE(m101, std::string::npos);
    EXPECT_LT(m101, m33);
    EXPECT_LT(m33, m36);
    // Walked to the end and started again from the top: the same order.
    while (NextMatch(app)) {}
    ASSERT_TRUE(NextMatch(app));
    EXPECT_EQ(Shown(), "M 101");
}

TEST_F(AliasSearchTest, UnreadableIndexIsReportedOnceAndTheSearchGoesOn) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"truncated", std::string(kIndex).substr(0, 40)},
        {"line without a designation", "# alias index 1\nPinwheel\t\n# end\n"},
        {"line without a tab", "# alias index 1\nPinwheel M 101\n# end\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir fresh;
        s.files.appDir = fresh.str();
        WriteIndex(c.text);
        app.search.alias = AliasSearch();
        EXPECT_EQ(AllMatches("Pinwheel"), (std::vector<std::string>{"M 36", "M 101"}));
        EXPECT_EQ(AllMatches("Pinwheel"), (std::vector<std::string>{"M 36", "M 101"}));
        std::string log = fresh.Read("NOCTALOG.TXT");
        const std::string note = "Name index TEST.ALIASES.TXT could not be read\r\n";
        ASSERT_NE(log.find(note), std::string::npos) << log;
        EXPECT_EQ(log.find(note), log.rfind(note)) << "said more than once";
    }
    // Mended while the program runs: used from the next search on.
    s.files.appDir = dir.str();
    WriteIndex(kIndex);
    EXPECT_EQ(AllMatches("Pinwheel"), (std::vector<std::string>{"M 101", "M 33", "M 36"}));
}

TEST_F(AliasSearchTest, MissingIndexIsNewsOnlyForTheDefaultCatalog) {
    EXPECT_EQ(AllMatches("Pinwheel"), (std::vector<std::string>{"M 36", "M 101"}));
    EXPECT_EQ(Log(), "");  // a catalog of one's own need not have an index

    s.script.active = false;
    dir.Write("FULL.NCT", Catalog());
    s.files.catalogFileName = "FULL.NCT";
    Answer({"Pinwheel", "Pinwheel"});
    OnSimpleSearch(app);
    EXPECT_EQ(Shown(), "M 36");
    OnSimpleSearch(app);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Name index FULL.ALIASES.TXT could not be read"});
}

TEST_F(AliasSearchTest, BestOfTheSkyDoesNotUseTheIndex) {
    WriteIndex(kIndex);
    BeginAliasSearch(app, "Pinwheel");
    EXPECT_EQ(app.search.alias.designations, (std::vector<std::string>{"M 101", "M 33"}));
    s.search.bestOfMode = true;
    BeginAliasSearch(app, "Pinwheel");
    EXPECT_TRUE(app.search.alias.designations.empty());
}

TEST(AliasIndexPathTest, SitsBesideTheCatalogUnderItsStem) {
    EXPECT_EQ(AliasIndexPath("/a/b/FULL.NCT"), "/a/b/FULL.ALIASES.TXT");
    EXPECT_EQ(AliasIndexPath("/a.d/MINE"), "/a.d/MINE.ALIASES.TXT");
}

}  // namespace
}  // namespace nocta::testing
