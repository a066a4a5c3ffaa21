#include <gtest/gtest.h>

#include "actions/search.h"
#include "kernel/name_match.h"
#include "kernel/text_numbers.h"

namespace nocta {
namespace {

struct MatchCase {
    const char* pattern;  // as the scan passes it: spaces removed by the search, upper case
    const char* field;    // the name field at column 1
    bool matches;
    bool longNames = false;
    bool bestOf = false;
};

// Every example of the matching rules, one row each.
const MatchCase kCases[] = {
    // Prefix match, spaces ignored on both sides.
    {"M31", "M31", true},
    {"M31", "M31A", true},
    {"M31", "M 31", true},
    {"M31", "M310", true},
    {"M31", "M3", false},
    {"M31", "M32", false},
    // A trailing space demands that the name end there.
    {"M31 ", "M31", true},
    {"M31 ", "M 31", true},
    {"M31 ", "M31A", false},
    {"M31 ", "M310", false},
    // NGC7009, NGC 7009 and ngc7009 all reach the scan as NGC7009; a pattern
    // handed over with its inner space still matches.
    {"NGC7009", "NGC 7009", true},
    {"NGC 7009", "NGC 7009", true},
    {"NGC7009", "ngc 7009", true},
    // A field of spaces, or of markers outside Best of the Sky, never matches.
    {"*", "", false},
    {"*", "&  ^", false},
    {"&", "&", false},
    {"*&", "M 42       &", true, false, true},
    // Markers are dropped from the compared name outside Best of the Sky only.
    {"M42 ", "M 42       &", true},
    {"M42 ", "M 42       &", false, false, true},
    // Longer than the field: its first 12 characters must match a full 12-character name.
    {"NGC7009ABCDEF", "NGC7009ABCDE", true},
    {"NGC7009ABCDEF", "NGC7009ABCDX", false},
    {"NGC7009ABCDEF", "NGC7009", false},
    // Long names: one 24-character field.
    {"ANDROMEDAGALAXY", "Andromeda Galaxy", true, true},
    {"ANDROMEDAGALAXY", "Andromeda Galaxy", false, false},
    // A trailing star: any name that goes on after the part before it.
    {"M3*", "M31", true},
    {"M3*", "M3", false},
    {"*", "X", true},
    {"***", "Vega", true},
    // After a star the rest must follow adjacent, somewhere later, the name may go on.
    {"ALP*LIB", "Alp1 Lib", true},
    {"ALP*LIB", "Alp Lib", true},
    {"ALP*LIB", "Alp1 Lyr", false},
    {"*AB", "AAB", true},  // the first candidate fails, the search backs up
    {"*CYG", "61 Cyg", true},
    {"*CYG", "61 Cy", false},
    // Further stars are ignored: A*B*C behaves as A*BC.
    {"A*B*C", "AXBC", true},
    {"A*B*C", "AXBYC", false},
    // When the search after a star fails, the star stands for the character after it.
    {"A*BCDEFGHIJKLM", "ABBCDEFGHIJK", true},
    // Case is ignored in the record.
    {"GAMPER", "gam per", true},
    // Patterns of only spaces, and the empty pattern, match nothing.
    {" ", "M31", false},
    {"", "M31", false},
};

TEST(MatchName, EveryExampleOfTheRules) {
    for (const auto& c : kCases) {
        std::string record = FixedWidth(c.field, c.longNames ? 24 : 12) + std::string(88, ' ');
        int result = MatchNameIn(record, 1, c.pattern, c.longNames, c.bestOf);
        EXPECT_EQ(result != 0, c.matches) << "pattern '" << c.pattern << "' field '" << c.field << "'"
                                          << (c.longNames ? " long" : "") << (c.bestOf ? " best-of" : "");
        EXPECT_GE(result, 0);
    }
}

TEST(MatchName, FieldsAreComparedWhereTheyStart) {
    std::string record =
        FixedWidth("M 31", 12) + FixedWidth("NGC 224", 12) + FixedWidth("Andromeda", 12) + std::string(64, ' ');
    EXPECT_NE(MatchNameIn(record, 13, "NGC224", false, false), 0);
    EXPECT_EQ(MatchNameIn(record, 1, "NGC224", false, false), 0);
    EXPECT_NE(MatchNameIn(record, 25, "ANDRO", false, false), 0);
    // A field past the end of a short line is empty.
    EXPECT_EQ(MatchNameIn("M 31", 49, "*", false, false), 0);
    // A field cut by the end of the line is compared as far as it goes.
    EXPECT_NE(MatchNameIn("M 3", 1, "M3 ", false, false), 0);
}

TEST(MatchName, LongAndHostilePatternsEndCleanly) {
    std::string record = FixedWidth("ABCDEFGHIJKL", 12) + std::string(88, '\xFF');
    std::string longMatch = "ABCDEFGHIJKL" + std::string(488, 'Z');
    EXPECT_NE(MatchNameIn(record, 1, longMatch, false, false), 0);
    EXPECT_EQ(MatchNameIn(record, 1, std::string(500, 'A'), false, false), 0);
    EXPECT_EQ(MatchNameIn(record, 1, "*" + std::string(499, 'Q'), false, false), 0);
    EXPECT_EQ(MatchNameIn(record, 1, std::string(500, ' '), false, false), 0);
    std::string garbage = std::string("\0\x01\x80\xFE", 4) + std::string(96, '\0');
    EXPECT_EQ(MatchNameIn(garbage, 1, "M31", false, false), 0);
    EXPECT_NE(MatchNameIn(garbage, 1, "*", false, false), 0);
}

}  // namespace
}  // namespace nocta
