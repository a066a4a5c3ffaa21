// Counting what a catalog holds: records by the catalog their first name
// belongs to, control lines and blank lines left out.
#include <gtest/gtest.h>

#include "kernel/catalog_contents.h"

namespace nocta {
namespace {

TEST(CatalogContents, FamiliesByFirstNameInFileOrder) {
    const std::string text =
        "!Planet=05 &20\r\n"
        "NGC 7000    North Amer\r\n"
        "M 1         NGC 1952\r\n"
        "NGC 869     \r\n"
        "\r\n"
        "Mizar       Zet UMa\n"  // a star: other
        "Sh2-155     Cave Neb\r\n"
        "Abell S373  Fornax Cl\r\n"
        "Abell 1656  Coma Cl\r\n"
        "PN A66 39   Abell 39\r\n"  // Abell's planetaries, apart from his clusters
        "PN G047.0+4 no family\r\n"
        "B 33        Horsehead\r\n"
        "Bet Cyg     Albireo\r\n"     // "B" then no number: other
        "MEL 20      upper case\r\n"  // not the catalog's spelling: other
        "M           no number\r\n"
        "ICE CUBE";  // no line end
    const CatalogContents c = CountCatalogContents(text);
    EXPECT_EQ(c.records, 14);
    const std::vector<std::pair<std::string, long>> expected = {{"NGC", 2},    {"M", 1}, {"Sh2", 1},  {"Abell", 2},
                                                                {"PN A66", 1}, {"B", 1}, {"other", 6}};
    EXPECT_EQ(c.families, expected);
    EXPECT_EQ(DescribeCatalogContents(c), "14 records: 2 NGC, 1 M, 1 Sh2, 2 Abell, 1 PN A66, 1 B, 6 other");
    EXPECT_EQ(DescribeCatalogContents(CountCatalogContents("")), "0 records");
}

TEST(CatalogContents, CountsGroupThousands) {
    EXPECT_EQ(GroupedCount(0), "0");
    EXPECT_EQ(GroupedCount(999), "999");
    EXPECT_EQ(GroupedCount(1000), "1 000");
    EXPECT_EQ(GroupedCount(29415), "29 415");
    EXPECT_EQ(GroupedCount(1234567), "1 234 567");
}

}  // namespace
}  // namespace nocta
