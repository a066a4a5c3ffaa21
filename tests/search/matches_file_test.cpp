#include <gtest/gtest.h>

#include "actions/matches_file.h"
#include "search_fixture.h"

namespace nocta::testing {
namespace {

using MatchesFile = SearchFixture;

constexpr const char* kDeg = "\xC2\xB0";

void CatalogObject(ProgramState& s) {
    s.ObjectStatus = ObjectSource::Record;
    s.CurrentObjectKind = Body::None;
    s.Name1 = FixedWidth("M 31", 12);
    s.Name2 = FixedWidth("NGC 224", 12);
    s.Name3 = FixedWidth("Andromeda Gx", 12);
    s.Name4 = FixedWidth("galaxy", 12);
    s.Name5 = FixedWidth("Andromeda", 12);
    s.ObjectAltitude = 45.25;
    s.ObjectAzimuth = 123.75;
    s.MagnitudeText = " 3.44   ";
    s.RAHours = 0;
    s.RAMinutes = 42.75;
    s.DecDegrees = 41;
    s.DecMinutes = 16.25;
    s.DecSign = 1;
}

TEST_F(MatchesFile, CatalogEntryLines) {
    CatalogObject(s);
    const std::string names = "M 31         NGC 224      Andromeda Gx galaxy              Andromeda   ";
    const std::string position = std::string("     R.A. = 00h 42.8m    Dec =  41") + kDeg + " 16.3'";
    struct Case {
        int k;
        std::string prefix;
    };
    for (const Case& c : {Case{9, " 9. "}, Case{10, "10. "}, Case{99, "99. "}, Case{100, "100."}, Case{1234, "1234."}}) {
        auto lines = MatchEntryLines(app, c.k);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.prefix + names) << c.k;
        EXPECT_EQ(lines[1], std::string("    Alt=45.3") + kDeg + "    Az=123.8" + kDeg + "    Mag= 3.4" + position) << c.k;
    }
}

TEST_F(MatchesFile, MissingMagnitudeZeroAzimuthAndSouthernDeclination) {
    CatalogObject(s);
    struct Case {
        std::string magnitude;
        double azimuth;
        std::string magnitudePart, azimuthPart;
    };
    const Case cases[] = {
        {"        ", 123.75, std::string(12, ' '), std::string("    Az=123.8") + kDeg},
        {"", 10, std::string(12, ' '), std::string("    Az=010.0") + kDeg},
        {"99.00   ", 10, std::string(12, ' '), std::string("    Az=010.0") + kDeg},
        {"11.20   ", 0, "    Mag=11.2", ""},
        {"-1.46   ", 359.96, "    Mag=-1.4", std::string("    Az=360.0") + kDeg},
    };
    for (const auto& c : cases) {
        s.MagnitudeText = c.magnitude;
        s.ObjectAzimuth = c.azimuth;
        EXPECT_EQ(MatchEntryLines(app, 1)[1], std::string("    Alt=45.3") + kDeg + c.azimuthPart + c.magnitudePart +
                                                  "     R.A. = 00h 42.8m    Dec =  41" + kDeg + " 16.3'")
            << "'" << c.magnitude << "' " << c.azimuth;
    }

    // Just south of the equator the sign stays; minutes that round to 60 carry.
    s.MagnitudeText = " 3.44";
    s.ObjectAzimuth = 0;
    s.ObjectAltitude = -5.25;
    s.DecDegrees = 0;
    s.DecMinutes = 30;
    s.DecSign = -1;
    s.RAHours = 23;
    s.RAMinutes = 59.97;
    EXPECT_EQ(MatchEntryLines(app, 1)[1],
              std::string("    Alt=-05.3") + kDeg + "    Mag= 3.4     R.A. = 00h 00.0m    Dec = -0" + kDeg + " 30.0'");
    s.DecDegrees = -12;
    s.DecMinutes = 59.96;
    s.DecSign = 1;
    EXPECT_NE(MatchEntryLines(app, 1)[1].find(std::string("Dec = -13") + kDeg + " 00.0'"), std::string::npos);
}

TEST_F(MatchesFile, HeaderLines) {
    s.DayText = "18";
    s.MonthText = "12";
    s.YearText = "2026";
    s.HourText = "22";
    s.MinuteText = "05";
    s.SecondText = "09";
    s.UTTimeText = "03:05";
    s.DayShiftMark = "+";
    s.LatitudeDegrees = 50;
    s.LatitudeMinutes = 7.25;  // halves to the even neighbour
    s.LongitudeDegrees = 74;
    s.LongitudeMinutes = 0.5;
    s.LatitudeHemisphere = "  N";
    s.LongitudeHemisphere = "  W";
    s.SearchName = "M31";

    auto lines = MatchesHeaderLines(s);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "NOCTA+S Search= \"M31\"");
    EXPECT_EQ(lines[1], "Data is for 18-12-2026 at 22:05:09 Local Time, GMT= 03:05:09 +");
    EXPECT_EQ(lines[2], std::string("Lat=50") + kDeg + "7.2' N, Long=74" + kDeg +
                            "0.5' W, Location File= NOCTA.HOM, Catalog= TEST.NCT");
    EXPECT_EQ(lines[3], "    ");

    s.USDateOrder = true;
    EXPECT_EQ(MatchesHeaderLines(s)[1], "Data is for 12-18-2026 at 22:05:09 Local Time, GMT= 03:05:09 +");

    struct Title {
        std::string second;
        float altitude;
        double magnitude;
        bool bestOf;
        std::string text;
    };
    const Title titles[] = {
        {"NGC*", -90, 100, false, "NOCTA+S Search= \"M31\" and \"NGC*\""},
        {"", 20.1f, 100, false, std::string("NOCTA+S Search= \"M31\". Objects above  20.1") + kDeg},
        {"", 0, 10.5, false, std::string("NOCTA+S Search= \"M31\". Objects above  0") + kDeg + ", Brighter than Mag 10.5"},
        {"*^", 20, 100, true, "NOCTA+S Search= \"Best of the Sky\""},
    };
    for (const auto& t : titles) {
        s.SecondName = t.second;
        s.MinAltitude = t.altitude;
        s.FaintestMagnitude = t.magnitude;
        s.BestOfMode = t.bestOf;
        EXPECT_EQ(MatchesHeaderLines(s)[0], t.text);
    }
}

TEST_F(MatchesFile, BodyEntriesQuoteTheRefreshedSizeLabel) {
    s.ObjectStatus = ObjectSource::Record;
    s.ObjectAltitude = 30.25;
    s.PlanetDistanceAU = 4.95;
    f.name5Label.caption = "Name5 = stale";

    s.CurrentObjectKind = Body::Jupiter;
    s.Name1 = FixedWidth("Jupiter", 11);
    s.Name2 = "4.950 AU    ";
    s.Name3 = "145 E";
    auto planet = MatchEntryLines(app, 3);
    ASSERT_EQ(planet.size(), 1u);
    EXPECT_EQ(f.name5Label.caption, "Size= 39.8\"");
    EXPECT_EQ(planet[0], std::string(" 3. Jupiter      Dist=4.950 AU            145 E.   Alt=30.3") + kDeg + "   Size= 39.8\"");
    EXPECT_EQ(MatchEntryLines(app, 12)[0].substr(0, 12), "12. Jupiter ");

    s.CurrentObjectKind = Body::Sun;
    s.Name1 = FixedWidth("Sun", 12);
    s.Name2 = "0.984 AU    ";
    s.PlanetDistanceAU = 0.984;
    auto sun = MatchEntryLines(app, 1);
    ASSERT_EQ(sun.size(), 1u);
    EXPECT_EQ(sun[0], std::string(" 1 . Sun          Dist=0.984 AU    . Alt= 30.2 ") + kDeg + " " + f.name5Label.caption);
    EXPECT_EQ(f.name5Label.caption.rfind("Size= 32.5'", 0), 0u);
}

TEST_F(MatchesFile, EverySearchRewritesTheFileInUtf8WithCrLf) {
    WriteCatalog({High({"\xC9toile", "NGC 1"}), High({"Vega"}), High({"\xC9toile B"})});
    ASSERT_TRUE(StartSearch(app, "*toile", ""));
    ASSERT_TRUE(NextMatch(app));
    std::string file = MatchesText();
    EXPECT_EQ(file.rfind("NOCTA+S Search= \"*toile\"\r\n", 0), 0u);
    // Header, then two lines for each of the two matches.
    std::size_t lineEnds = 0;
    for (std::size_t at = file.find("\r\n"); at != std::string::npos; at = file.find("\r\n", at + 2)) ++lineEnds;
    EXPECT_EQ(lineEnds, 4u + 2 * 2);
    EXPECT_EQ(file.find('\n'), file.find("\r\n") + 1);
    EXPECT_NE(file.find("\r\n 1. \xC3\x89toile       NGC 1"), std::string::npos);
    EXPECT_NE(file.find("\r\n 2. \xC3\x89toile B"), std::string::npos);
    EXPECT_EQ(file.find('\xC9'), std::string::npos);  // no raw Latin-1 byte left

    ASSERT_TRUE(StartSearch(app, "Vega", ""));
    file = MatchesText();
    EXPECT_EQ(file.rfind("NOCTA+S Search= \"Vega\"\r\n", 0), 0u);
    EXPECT_EQ(file.find("toile"), std::string::npos);
    EXPECT_NE(file.find("\r\n 1. Vega"), std::string::npos);
}

TEST_F(MatchesFile, UnwritableMatchesFileIsReported) {
    WriteCatalog({High({"Vega"}), High({"Vega B"})});
    std::filesystem::create_directory(dir.path() / "MATCHES.TXT");  // a folder where the file should be
    EXPECT_FALSE(StartSearch(app, "Vega", ""));
    EXPECT_EQ(Messages(), std::vector<std::string>{"CANNOT OPEN TEMPORARY OUTPUT FILE "});
    EXPECT_TRUE(s.CatalogOpen);
    // Next Match goes on scanning without a report.
    EXPECT_TRUE(NextMatch(app));
    EXPECT_EQ(Shown(), "Vega");
}

}  // namespace
}  // namespace nocta::testing
