// Wire formats: slew commands, replies, GPS angles, date-time arithmetic.
#include <cmath>
#include <locale>

#include <gtest/gtest.h>

#include "kernel/telescope_protocol.h"

namespace nocta::testing {
namespace {

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

using Slew = std::vector<ScopeWrite> (*)(const ScopePosition&);

TEST(CelestronGoTo, CommandsForEachFamily) {
    struct Case {
        ScopePosition position;
        Slew slew;
        std::string expected;  // the hex form as text, the binary forms as hex bytes
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 1}, CelestronHexSlew, "R0000,0000"},
        {{0, 0, 0, 0, 1}, CelestronFourByteSlew, "52 00 00 00 00"},
        {{0, 0, 0, 0, 1}, CelestronSixByteSlew, "52 00 00 00 00 00 00"},
        // p = 8191.9998 for both: one rounding gives 2000, not 1F00.
        {{3, 0, 45, 0, 1}, CelestronHexSlew, "R2000,2000"},
        {{3, 0, 45, 0, 1}, CelestronFourByteSlew, "52 20 00 20 00"},
        // -0 deg 30': (21600 - 30) * 3 * 1.011358 = 65444.98 -> FFA5.
        {{0, 0, 0, 30, -1}, CelestronHexSlew, "R0000,FFA5"},
        {{0, 0, 0, 30, 1}, CelestronHexSlew, "R0000,005B"},
        {{12, 0, -45, 0, 1}, CelestronSixByteSlew, "52 80 00 00 E0 00 00"},
        // Just short of 24 h rounds to a full circle, which is 0 h.
        {{23, 59.999, 0, 0, 1}, CelestronHexSlew, "R0000,0000"},
    };
    for (const Case& c : cases) {
        std::string command = c.slew(c.position).back().bytes;
        std::string shown = c.slew == CelestronHexSlew ? command : Hex(command);
        EXPECT_EQ(shown, c.expected) << c.position.raHours << "h " << c.position.decDegrees;
    }
    EXPECT_NEAR(CelestronDecValue({0, 0, 0, 30, -1}), (21600 - 30) * 3 * 1.011358, 1e-9);
}

// The pacing each family's hand controller needs around the command.
TEST(SlewWrites, PausesAndOrder) {
    const ScopePosition position{5, 34.5, 22, 1, 1};
    const std::string binary = CelestronFourByteSlew(position).back().bytes;
    struct Case {
        Slew slew;
        std::vector<ScopeWrite> expected;
    };
    const Case cases[] = {
        {CelestronHexSlew, {{CelestronHexSlew(position).front().bytes, 5, true}}},
        {CelestronFourByteSlew, {{"?", 0, false}, {binary, 5, false}}},
        {CelestronSixByteSlew, {{CelestronSixByteSlew(position).front().bytes, 5, false}}},
        {MeadeSlew,
         {{"#:Sr 05:34.5#", 0, false, ScopeReply::SetAnswer, "Right ascension not accepted"},
          {"#:Sd +22*01#", 0, false, ScopeReply::SetAnswer, "Declination not accepted"},
          {"#:MS#", 0, false, ScopeReply::SlewAnswer}}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.slew(position), c.expected);
    EXPECT_EQ(CelestronHexSlew(position).front().bytes.size(), 10u);
    EXPECT_EQ(CelestronSixByteSlew(position).front().bytes.size(), 7u);
}

TEST(MeadeGoTo, CommandsWithCarryAndSign) {
    struct Case {
        ScopePosition position;
        const char* ra;
        const char* dec;
    };
    const Case cases[] = {
        {{5, 34.5, 22, 1, 1}, "#:Sr 05:34.5#", "#:Sd +22*01#"},
        {{5, 34.5, 0, 30, -1}, "#:Sr 05:34.5#", "#:Sd -00*30#"},
        {{5, 34.5, 0, 30, 1}, "#:Sr 05:34.5#", "#:Sd +00*30#"},
        {{5, 34.5, -5, 23, 1}, "#:Sr 05:34.5#", "#:Sd -05*23#"},
        // Minutes that would show as 60 carry into the next unit.
        {{5, 59.97, 22, 59.6, 1}, "#:Sr 06:00.0#", "#:Sd +23*00#"},
        {{23, 59.97, 0, 59.7, -1}, "#:Sr 00:00.0#", "#:Sd -01*00#"},
    };
    for (const Case& c : cases) {
        std::string ra = MeadeRACommand(c.position), dec = MeadeDecCommand(c.position);
        EXPECT_EQ(ra, c.ra);
        EXPECT_EQ(dec, c.dec);
        EXPECT_EQ(ra.size(), 13u);
        EXPECT_EQ(dec.size(), 12u);
    }
}

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(MeadeGoTo, PointWhateverTheUsersDecimalSeparator) {
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    std::string ra = MeadeRACommand({5, 34.5, 0, 0, 1});
    std::locale::global(previous);
    EXPECT_EQ(ra, "#:Sr 05:34.5#");
}

TEST(CelestronReadBack, PositionReplies) {
    struct Case {
        const char* reply;
        double raHours, raMinutes, decDegrees, decMinutes;
        int decSign;
    };
    const Case cases[] = {
        {"4000,2000#", 6, 0, 45, 0, 1},
        {"C000,E000#", 18, 0, -45, 0, 1},
        {"0000,FF00#", 0, 0, -1, 24.375, 1},
        {"0000,FFF0#", 0, 0, 0, 16 / 182.0444444 * 60, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        ScopePosition p;
        ASSERT_TRUE(DecodeCelestronPosition(c.reply, p));
        // C000 gives 17 h 59.99999 min, which every display carries to 18 h 0 min.
        EXPECT_NEAR(p.raHours * 60 + p.raMinutes, c.raHours * 60 + c.raMinutes, 1e-3);
        EXPECT_EQ(p.decDegrees, c.decDegrees);
        EXPECT_NEAR(p.decMinutes, c.decMinutes, 1e-3);
        EXPECT_EQ(p.decSign, c.decSign);
    }
    ScopePosition p;
    EXPECT_FALSE(DecodeCelestronPosition("40G0,2000#", p));
    EXPECT_FALSE(DecodeCelestronPosition("4000;2000#", p));
}

TEST(MeadeReadBack, LowAndHighPrecisionReplies) {
    double h = -1, m = -1;
    EXPECT_TRUE(DecodeMeadeRA("05:34.5#", h, m));
    EXPECT_EQ(h, 5);
    EXPECT_DOUBLE_EQ(m, 34.5);
    EXPECT_TRUE(DecodeMeadeRA("05:34:30#", h, m));
    EXPECT_EQ(h, 5);
    EXPECT_DOUBLE_EQ(m, 34.5);
    EXPECT_FALSE(DecodeMeadeRA("05:34.5X", h, m));
    EXPECT_FALSE(DecodeMeadeRA("AB:CD.E#", h, m));

    struct Case {
        std::string reply;
        bool ok;
        double degrees, minutes;
        int sign;
    };
    const Case cases[] = {
        {"-05\xDF"
         "23#",
         true, -5, 23, 1},
        {"-00\xDF"
         "30#",
         true, 0, 30, -1},
        {"+22*01#", true, 22, 1, 1},
        {"+22\xDF"
         "01:30#",
         true, 22, 1.5, 1},
        {"+22*01X", false, 0, 0, 0},
        {"22*01##", false, 0, 0, 0},
        {std::string("-05\0"
                     "23#",
                     7),
         true, -5, 23, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        double d = 0, mm = 0;
        int sign = 0;
        EXPECT_EQ(DecodeMeadeDec(c.reply, d, mm, sign), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(d, c.degrees);
        EXPECT_DOUBLE_EQ(mm, c.minutes);
        EXPECT_EQ(sign, c.sign);
    }
}

TEST(SlewingQuestion, RepliesOfBothFamilies) {
    struct Case {
        std::string reply;
        int meade, celestron;
    };
    const Case cases[] = {
        {"#", 0, -1},
        {"   #", 0, -1},  // bars padded with spaces, none of them set
        {"\x7f\x7f\x7f#", 1, -1},
        {"|||||#", 1, -1},
        {"\x7f\x7f", -1, -1},  // the rest still coming
        {"", -1, -1},
        {"1#", 1, 1},
        {"0#", 1, 0},
        {"1", -1, -1},
        {"2#", 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(MeadeSlewingOf(c.reply), c.meade);
        EXPECT_EQ(CelestronSlewingOf(c.reply), c.celestron);
    }
}

// ":MS#" answers as the LX200 manuals and Meade's serial command protocol give them,
// whole or cut off by a silent mount.
TEST(MeadeSlewAnswer, AcceptedRefusedOrUnread) {
    struct Case {
        const char* reply;
        SlewAnswerKind kind;
        const char* message;
    };
    const Case cases[] = {
        {"0", SlewAnswerKind::Accepted, ""},
        {"1Object Below Horizon#", SlewAnswerKind::Refused, "Object Below Horizon"},
        {"2Object Below Higher#", SlewAnswerKind::Refused, "Object Below Higher"},
        {"1   Below Horizon      #", SlewAnswerKind::Refused, "Below Horizon"},  // padded to the display
        {"4#", SlewAnswerKind::Refused, "Object above the lower limit"},         // no message: the code's meaning
        {"3", SlewAnswerKind::Refused, "The telescope could hit the tripod"},
        {"1Object Bel", SlewAnswerKind::Refused, "Object Bel"},  // the rest never came
        {"", SlewAnswerKind::Unread, ""},
        {"5Whatever#", SlewAnswerKind::Unread, ""},
        {"#", SlewAnswerKind::Unread, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const SlewAnswer answer = MeadeSlewAnswerOf(c.reply);
        EXPECT_EQ(answer.kind, c.kind);
        EXPECT_EQ(answer.message, c.message);
    }
}

TEST(CelestronGps, SignedAngles) {
    struct Case {
        unsigned char b1, b2, b3;
        double degrees;
        bool negative;
    };
    const Case cases[] = {
        {0x17, 0xF6, 0xE6, 33.7, false},
        {0xE8, 0x09, 0x1A, 33.7, true},
        {0xA9, 0x11, 0x11, 122.25, true},
        {0x07, 0x77, 0x77, 10.5, false},
    };
    for (const Case& c : cases) {
        SignedAngle a = DecodeCelestronAngle(c.b1, c.b2, c.b3);
        EXPECT_NEAR(a.degrees, c.degrees, 0.001) << int(c.b1);
        EXPECT_EQ(a.negative, c.negative);
    }
    EXPECT_EQ(Hex(CelestronGPSQuery(55, 1)), "50 01 B0 37 00 00 00 01");
}

TEST(DateTimeText, CarriesAndBorrowsAcrossMonthsAndYears) {
    EXPECT_EQ(MakeDateTimeText(23, 59, 0, 12, 31, 2000), "23590012312000");
    struct Case {
        const char* from;
        bool add;
        int hours, minutes;
        const char* expected;
    };
    const Case cases[] = {
        {"21300012312024", true, 8, 0, "05300001012025"},   {"23590012312000", true, 0, 1, "00000001012001"},
        {"02100003012024", false, 5, 30, "20400002292024"},  // leap year
        {"02100003012023", false, 5, 30, "20400002282023"}, {"00100001012025", false, 0, 30, "23400012312024"},
        {"23000002282024", true, 1, 0, "00000002292024"},   {"23000002292024", true, 1, 0, "00000003012024"},
    };
    for (const Case& c : cases) {
        std::string result = c.add ? AddToDateTime(c.from, 0, c.hours, c.minutes, 0)
                                   : SubtractFromDateTime(c.from, 0, c.hours, c.minutes, 0);
        EXPECT_EQ(result, c.expected) << c.from;
    }
    EXPECT_EQ(AddToDateTime("23595912312024", 0, 0, 0, 1), "00000001012025");
    EXPECT_EQ(SubtractFromDateTime("00000001012025", 0, 0, 0, 1), "23595912312024");
}

}  // namespace
}  // namespace nocta::testing
