// Reading observers' lists: coordinate cells in the forms tables use, the
// header-led table with its refusals, and the records made of it.
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/list_import.h"

namespace nocta {
namespace {

TEST(ListImport, CoordinateCellsInTheirUsualForms) {
    struct Case {
        const char* ra;
        bool hours;
        double raHours;  // < 0: refused
        const char* dec;
        double decDegrees;  // > 90: refused
    };
    const Case cases[] = {
        {"05 35 17.3", false, 5 + 35 / 60.0 + 17.3 / 3600, "-05 23 28", -(5 + 23 / 60.0 + 28 / 3600.0)},
        {"5h35m17.3s", false, 5 + 35 / 60.0 + 17.3 / 3600,
         "-5\xC2\xB0"
         "23'28\"",
         -(5 + 23 / 60.0 + 28 / 3600.0)},
        {"05:35", false, 5 + 35 / 60.0, "+22:00:52", 22 + 52 / 3600.0},
        {"83.82", false, 83.82 / 15, "-0 30 00", -0.5},  // decimal right ascension: degrees
        {"5.588", true, 5.588,
         "\xE2\x88\x92"
         "0.5",
         -0.5},  // told hours; a typographic minus
        {"23 59 59.99", false, 23 + 59 / 60.0 + 59.99 / 3600, "+90", 90},
        {"24 00 00", false, -1, "90 00 01", 99},  // beyond the range
        {"360", false, -1, "12 61 00", 99},       // 360 degrees; 61 minutes
        {"-1 00 00", false, -1, "ten", 99},       // no negative right ascension; words
        {"", false, -1, "", 99},                  // blank cells
        {"5 35 17 4", false, -1, "1.2.3", 99},    // four parts; two points
    };
    for (const auto& c : cases) {
        std::string why;
        auto ra = ParseRightAscension(c.ra, c.hours, &why);
        if (c.raHours < 0) {
            EXPECT_FALSE(ra) << c.ra;
            EXPECT_FALSE(why.empty()) << c.ra;
        } else {
            ASSERT_TRUE(ra) << c.ra << ": " << why;
            EXPECT_NEAR(*ra, c.raHours, 1e-9) << c.ra;
        }
        why.clear();
        auto dec = ParseDeclination(c.dec, &why);
        if (c.decDegrees > 90) {
            EXPECT_FALSE(dec) << c.dec;
            EXPECT_FALSE(why.empty()) << c.dec;
        } else {
            ASSERT_TRUE(dec) << c.dec << ": " << why;
            EXPECT_NEAR(*dec, c.decDegrees, 1e-9) << c.dec;
        }
    }
}

TEST(ListImport, TableRefusesTheFirstBadLineWithItsNumber) {
    struct Case {
        const char* text;
        std::size_t line;
        const char* reason;  // a part of the reason
    };
    const Case cases[] = {
        {"name,ra,dec\nVega,18 36 56,+38 47\n\nBad,25 00 00,+1\n", 4, "beyond 24 h"},
        {"name,ra,dec,mag\nVega,18 36 56,+38 47,bright\n", 2, "magnitude"},
        {"name,ra,dec\nVega,18 36 56\n", 2, "cells"},
        {"name,size\nVega,3\n", 1, "right ascension and declination"},
        {"# only a comment\n", 1, "no header"},
        {"name,ra,dec\n", 1, "no objects"},
    };
    for (const auto& c : cases) {
        std::vector<ListedObject> objects;
        ListError error;
        EXPECT_FALSE(ReadObjectTable(c.text, {}, objects, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
        EXPECT_TRUE(objects.empty());
    }
    // A column named on the command line and missing from the header.
    std::vector<ListedObject> objects;
    ListError error;
    ColumnChoice choice;
    choice.magnitude = "Vt";
    EXPECT_FALSE(ReadObjectTable("name,ra,dec\nVega,18 36 56,+38 47\n", choice, objects, error));
    EXPECT_NE(error.reason.find("magnitude column"), std::string::npos) << error.reason;
}

TEST(ListImport, SeparatorsQuotesAndVizierUnitLines) {
    std::vector<ListedObject> objects;
    ListError error;
    ASSERT_TRUE(
        ReadObjectTable("Star;RA;Dec;V\r\n\"Alcor; the rider\";13 25 13.5;+54 59 17;4.01\r\n", {}, objects, error))
        << error.reason;
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].name, "Alcor; the rider");
    EXPECT_EQ(objects[0].magnitude, 4.01);

    // VizieR's TSV: comments, the header, a units line, dashes; a bare number takes the column name.
    const char* vizier =
        "#Title: test\nHD\t_RAJ2000\t_DEJ2000\n \tdeg\tdeg\n--\t--------\t--------\n39801\t088.79294\t+07.40706\n";
    ASSERT_TRUE(ReadObjectTable(vizier, {}, objects, error)) << error.reason;
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].name, "HD 39801");
    EXPECT_NEAR(objects[0].raHours, 88.79294 / 15, 1e-9);
    EXPECT_NEAR(objects[0].decDegrees, 7.40706, 1e-9);
    EXPECT_FALSE(objects[0].magnitude);
}

TEST(ListImport, RecordsKeepTheCatalogColumns) {
    struct Case {
        ListedObject object;
        const char* record;
    };
    const Case cases[] = {
        {{"Sirius", 6.7525, -16.7161, -1.46, "star"},
         "Sirius      star                                             6.7525  -16.7161            -1.46  2000"},
        {{"A name of twenty chars", 12.25, 0.5, std::nullopt, ""},
         "A name of twenty chars                                      12.2500  00.5000            99.00   2000"},
        {{"Marker at twelve^", 23.99999, -0.00001, 11.234, ""},
         "Marker at twelve                                             0.0000  00.0000            11.23   2000"},
    };
    for (const auto& c : cases) {
        const std::string record = FormatListedRecord(c.object, 2000);
        ASSERT_EQ(record.size(), 100u);
        EXPECT_EQ(record, c.record);
    }
}

}  // namespace
}  // namespace nocta
