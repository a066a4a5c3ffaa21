#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "kernel/text_numbers.h"

namespace nocta {
namespace {

TEST(TextOfNumber, LeadingSpaceOrMinus) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, " 0"},           {5, " 5"},        {-5, "-5"},
        {2.5, " 2.5"},       {-0.25, "-0.25"}, {2026, " 2026"},
        {0.1, " 0.1"},       {1e20, " 1e+20"}, {123456.789, " 123456.789"},
        {100000, " 100000"}, {-360, "-360"},   {999999999999999, " 999999999999999"},
        {1e15, " 1e+15"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextOfNumber(c.value), c.text) << c.value;
}

TEST(NumericValue, LeadingNumberBlanksSkipped) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},      {"abc", 0}, {"12", 12},  {"  12abc", 12}, {"-3.5", -3.5}, {"+7", 7},
        {"1 2", 12},  {"4,5", 4}, {".5", 0.5}, {"1e3", 1000},   {"2E-2", 0.02}, {"1e", 1},
        {"1e999", 0}, {"-", 0},   {"3..4", 3}, {"  -  2", -2},  {"12:30", 12},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
}

// Catalog fields read without the general conversion must give the correctly
// rounded double strtod gives, sign of zero included.
TEST(NumericValue, PlainFieldsAsStrtodReadsThem) {
    std::mt19937_64 random(42);
    std::vector<std::string> texts = {
        "-0",    "-0.0000", "  0.5", "123456789012345", "1234567890123456", "0.000000000000001", "0.0000000000000001",
        "99.00", "-89.9999"};
    char buffer[40];
    for (int i = 0; i < 20000; ++i) {
        const int decimals = static_cast<int>(random() % 9);
        const double value =
            static_cast<double>(random() % 100000000000ULL) / std::pow(10.0, decimals) * (random() % 2 ? 1 : -1);
        std::snprintf(buffer, sizeof buffer, "%*.*f", static_cast<int>(random() % 12), decimals, value);
        texts.emplace_back(buffer);
    }
    for (const auto& text : texts) {
        const double expected = std::strtod(text.c_str(), nullptr);
        const double read = NumericValue(text);
        ASSERT_EQ(read, expected) << text;
        ASSERT_EQ(std::signbit(read), std::signbit(expected)) << text;
    }
}

TEST(Trunc, SameAsTheLibraryToTheBit) {
    const double values[] = {0.0,
                             -0.0,
                             0.5,
                             -0.5,
                             1.0,
                             -1.0,
                             2.999999,
                             -2.999999,
                             23.9999999999,
                             -89.5,
                             1e15,
                             -1e15,
                             4503599627370495.5,
                             -4503599627370495.5,
                             4503599627370496.0,
                             9.3e18,
                             -9.3e18,
                             1e300,
                             -1e300,
                             5e-324,
                             -5e-324,
                             INFINITY,
                             -INFINITY};
    for (double v : values) {
        const double ours = Trunc(v), library = std::trunc(v);
        EXPECT_EQ(ours, library) << v;
        EXPECT_EQ(std::signbit(ours), std::signbit(library)) << v;
    }
    EXPECT_TRUE(std::isnan(Trunc(NAN)));
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    for (int i = 0; i < 10000; ++i) {
        const double v = wide(random);
        EXPECT_EQ(Trunc(v), std::trunc(v)) << v;
    }
}

TEST(RoundToInt16, HalvesToEvenAndClamped) {
    struct Case {
        double value;
        int16_t result;
    } cases[] = {
        {0.5, 0},    {1.5, 2},  {2.5, 2},       {-0.5, 0},        {-1.5, -2},
        {2.4999, 2}, {2.51, 3}, {40000, 32767}, {-40000, -32768}, {NAN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundToInt16(c.value), c.result) << c.value;
}

TEST(FormatDigits, Patterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {5, "00", "05"},
        {59.6, "00", "60"},
        {123, "00", "123"},
        {0.5, "00", "01"},
        {2.5, "00", "03"},
        {7.25, "00.0", "07.3"},
        {59.96, "0.0", "60.0"},
        {59.96, "0.00", "59.96"},
        {2.675, "0.00", "2.68"},
        {0.0004, "0.000", "0.000"},
        {1.23456, "0.0000", "1.2346"},
        {5.5, "00.0000", "05.5000"},
        {384401, "000,000.0", "384,401.0"},
        {1234567.25, "000,000.0", "1,234,567.3"},
        {2444239.5, "0000000.00000", "2444239.50000"},
        {-3.25, "0.0", "-3.3"},
        {-0.01, "0.0", "0.0"},
        {999.96, "00.0", "1000.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDigits(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

// Below 1000 a grouping pattern writes no separator, so it names the same text
// through the general digit path: the quick paths must agree with it, also on
// decimal halves and values a hair either side of them.
TEST(FormatDigits, QuickPathsAgreeWithTheGeneralPath) {
    const char* patterns[][2] = {{"00", "0,0"},     {"00.0", "0,0.0"},       {"000.0", "0,00.0"},
                                 {"0.00", "0,.00"}, {"00.0000", "0,0.0000"}, {"0.000000", "0,.000000"}};
    std::vector<double> values = {0, -0.0, 0.05, 0.25, 2.675, 1.005, 59.95, 59.949999999999996, 359.95, 998.9999};
    for (int i = 0; i < 20000; ++i) {
        double half = (i % 2000) / 10.0 + 0.05;  // decimal halves of one and two places
        values.push_back(half);
        values.push_back(std::nextafter(half, 0.0));
        values.push_back(std::nextafter(half, 1000.0));
        values.push_back(-((i % 2000) / 20.0 + 0.0005));
        values.push_back(std::fmod(i * 0.7071067811865476 * 97.13, 998.0));
    }
    for (double v : values)
        for (const auto& p : patterns) ASSERT_EQ(FormatDigits(v, p[0]), FormatDigits(v, p[1])) << v << " " << p[0];
}

TEST(RoundHalfEvenDecimals, OneDecimalForLogs) {
    EXPECT_DOUBLE_EQ(RoundHalfEvenDecimals(2.25, 1), 2.2);
    EXPECT_DOUBLE_EQ(RoundHalfEvenDecimals(2.35, 1), 2.4);
    EXPECT_DOUBLE_EQ(RoundHalfEvenDecimals(-2.25, 1), -2.2);
    EXPECT_DOUBLE_EQ(RoundHalfEvenDecimals(2.251, 1), 2.3);
}

TEST(FixedFields, MidLeftRightTrim) {
    EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Mid("abc", 2, 10), "bc");
    EXPECT_EQ(Mid("abc", 5, 1), "");
    EXPECT_EQ(Left("abc", 5), "abc");
    EXPECT_EQ(Right("abcdef", 2), "ef");
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(FixedWidth("M 31", 6), "M 31  ");
    EXPECT_EQ(FixedWidth("Andromeda Galaxy", 12), "Andromeda Ga");
    EXPECT_EQ(FixDecimalSeparator("12,5"), "12.5");
    EXPECT_EQ(UpperCase("Full.nct"), "FULL.NCT");
}

}  // namespace
}  // namespace nocta

namespace nocta {
namespace {

TEST(CarryMinutes, SixtyCarriesOneUnitAwayFromZero) {
    struct Case {
        double whole, minutes;
        const char* pattern;
        bool negative;
        double wholeOut;
        const char* text;
    } cases[] = {
        {17, 59.99999, "00.0", false, 18, "00.0"}, {17, 59.94, "00.0", false, 17, "59.9"},
        {-5, 59.97, "00.0", false, -6, "00.0"},    {0, 59.97, "00.0", true, -1, "00.0"},
        {0, 59.97, "00.0", false, 1, "00.0"},      {40, 59.96, "0.00", false, 40, "59.96"},
        {123, 59.6, "00", false, 124, "00"},
    };
    for (const auto& c : cases) {
        auto r = CarryMinutes(c.whole, c.minutes, c.pattern, c.negative);
        EXPECT_EQ(r.whole, c.wholeOut) << c.minutes;
        EXPECT_EQ(r.minutes, c.text) << c.minutes;
    }
    // Minutes too wide for the stack buffer take the string path and carry all the same.
    auto wide = CarryMinutes(3, 1e60, "00.0");
    EXPECT_EQ(wide.whole, 4);
    EXPECT_EQ(wide.minutes, "00.0");
    ShortMinutes buffer;
    EXPECT_FALSE(CarryMinutesShort(3, 1e60, ReadPattern("00.0"), false, buffer));
}

// The stack-buffer forms give the texts of the string forms, or say they cannot.
TEST(ShortTexts, AgreeWithTheStringForms) {
    const double values[] = {0,      -0.0,     0.05,  0.25, -0.05, 59.95, 59.949999999999996, 359.95, 23.999,
                             -89.95, 1e11,     1e12,  1e15, -1e15, 1e40,  123456789.0,        -7,     2.675,
                             NAN,    INFINITY, 0.045, 99.99};
    const char* patterns[] = {"00", "00.0", "000.0", "0.00", "00.0000", "0,000.0", "0.000000000000"};
    for (double v : values) {
        for (const char* p : patterns) {
            char text[kShortDigitsRoom];
            const std::string expected = FormatDigits(v, p);
            const std::size_t n = FormatDigitsShort(text, v, p);
            if (expected.size() > kShortDigitsRoom)
                EXPECT_EQ(n, 0u) << v << " " << p;
            else
                EXPECT_EQ(std::string(text, n), expected) << v << " " << p;
            EXPECT_EQ(FormatDigitsShort(text, v, ReadPattern(p)), n) << v << " " << p;
        }
        char whole[17];
        const std::size_t n = TextOfWholeNumber(whole, v);
        if (std::isfinite(v) && std::fabs(v) < 1e15 && v == std::trunc(v))
            EXPECT_EQ(std::string(whole, n), TextOfNumber(v)) << v;
        else
            EXPECT_EQ(n, 0u) << v;
    }
}

}  // namespace
}  // namespace nocta
