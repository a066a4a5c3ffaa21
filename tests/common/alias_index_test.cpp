#include "kernel/alias_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nocta {
namespace {

using Names = std::vector<std::string>;

TEST(AliasKey, IgnoresCaseSpacesHyphensApostrophesAndALeadingThe) {
    struct Case {
        const char* typed;
        const char* key;
    };
    const Case cases[] = {
        {"Whirlpool Galaxy", "WHIRLPOOLGALAXY"},
        {"  whirl-pool   galaxy ", "WHIRLPOOLGALAXY"},
        {"Bode's Galaxy", "BODESGALAXY"},
        {"The Pleiades", "PLEIADES"},
        {"the-Ring", "RING"},
        {"THE   Crab", "CRAB"},
        {"Theta Orionis", "THETAORIONIS"},  // not the article
        {"The", "THE"},                     // nothing after it: a name of its own
        {"Alp* Lib", "ALP*LIB"},
        {"61 Cyg", "61CYG"},
    };
    for (const auto& c : cases) EXPECT_EQ(AliasKey(c.typed), c.key) << c.typed;
}

constexpr const char* kIndex =
    "# alias index 1 for TEST.NCT\r\n"
    "# comment\r\n"
    "Pinwheel\tM 101\r\n"
    "Pinwheel\tM 33\r\n"
    "Beta Cygni\tAlbireo\r\n"
    "Beta Cygni\tBet2 Cyg\r\n"
    "Bet Cyg\tAlbireo\r\n"
    "Bet Cyg\tBet2 Cyg\r\n"
    "Pinwheel Galaxy\tM 101\r\n"
    "\r\n"
    "Pinwheel Cluster\tM 36\r\n"
    "# end\r\n";

TEST(AliasIndex, ExactAliasGivesItsDesignationsInFileOrder) {
    AliasIndex index;
    ASSERT_TRUE(index.Parse(kIndex));
    EXPECT_EQ(index.Size(), 8u);
    EXPECT_EQ(index.Lookup("pinwheel"), (Names{"M 101", "M 33"}));
    EXPECT_EQ(index.Lookup("the beta-cygni"), (Names{"Albireo", "Bet2 Cyg"}));
    EXPECT_EQ(index.Lookup("BetCyg"), (Names{"Albireo", "Bet2 Cyg"}));
    // Only whole aliases match without a star: no prefix matching.
    EXPECT_EQ(index.Lookup("Pinwhee"), Names{});
    EXPECT_EQ(index.Lookup("Pinwheel Galaxy X"), Names{});
    EXPECT_EQ(index.Lookup(""), Names{});
}

TEST(AliasIndex, WildcardsMatchAsInCatalogNamesAndEachDesignationComesOnce) {
    AliasIndex index;
    ASSERT_TRUE(index.Parse(kIndex));
    // Sorted by alias: PINWHEEL, PINWHEELCLUSTER, PINWHEELGALAXY.
    EXPECT_EQ(index.Lookup("pinw*"), (Names{"M 101", "M 33", "M 36"}));
    EXPECT_EQ(index.Lookup("Pin*gal"), (Names{"M 101"}));
    EXPECT_EQ(index.Lookup("*cyg"), (Names{"Albireo", "Bet2 Cyg"}));
    EXPECT_EQ(index.Lookup("b*t*ni"), (Names{"Albireo", "Bet2 Cyg"}));
    EXPECT_EQ(index.Lookup("*"), Names{});
    EXPECT_EQ(index.Lookup("**"), Names{});
}

TEST(AliasIndex, MalformedFilesAreRefusedWhole) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"no header", "Pinwheel\tM 101\n# end\n"},
        {"cut short before the end line", "# alias index 1\nPinwheel\tM 101\nPinwh"},
        {"line without a tab", "# alias index 1\nPinwheel M 101\n# end\n"},
        {"line without a designation", "# alias index 1\nPinwheel\t  \n# end\n"},
        {"line without an alias", "# alias index 1\n \tM 101\n# end\n"},
        {"no aliases at all", "# alias index 1\n# end\n"},
        {"a star in an alias", "# alias index 1\nPin*\tM 101\n# end\n"},
    };
    for (const auto& c : cases) {
        AliasIndex index;
        ASSERT_TRUE(index.Parse(kIndex));
        std::string error;
        EXPECT_FALSE(index.Parse(c.text, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_TRUE(index.Empty()) << c.name;  // nothing of the earlier index survives either
        EXPECT_EQ(index.Lookup("Pinwheel"), Names{}) << c.name;
    }
}

TEST(AliasIndex, AcceptsLineFeedsAndTextAfterTheEndLine) {
    AliasIndex index;
    ASSERT_TRUE(index.Parse("# alias index 1\nNorth Star\tPolaris\n# end\nnot read\n"));
    EXPECT_EQ(index.Lookup("north star"), Names{"Polaris"});
    EXPECT_EQ(index.Size(), 1u);
}

}  // namespace
}  // namespace nocta
