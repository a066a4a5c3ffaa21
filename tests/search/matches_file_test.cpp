#include <gtest/gtest.h>

#include "actions/matches_file.h"
#include "search_fixture.h"

namespace nocta::testing {
namespace {

using MatchesFile = SearchFixture;

constexpr const char* kDeg = "\xC2\xB0";

void CatalogObject(ProgramState& s) {
    s.object.source = ObjectSource::Record;
    s.object.body = Body::None;
    s.object.name1 = FixedWidth("M 31", 12);
    s.object.name2 = FixedWidth("NGC 224", 12);
    s.object.name3 = FixedWidth("Andromeda Gx", 12);
    s.object.name4 = FixedWidth("galaxy", 12);
    s.object.name5 = FixedWidth("Andromeda", 12);
    s.object.altitude = 45.25;
    s.object.azimuth = 123.75;
    s.object.magnitudeText = " 3.44   ";
    s.object.position.raHours = 0;
    s.object.position.raMinutes = 42.75;
    s.object.position.decDegrees = 41;
    s.object.position.decMinutes = 16.25;
    s.object.position.decSign = 1;
}

TEST_F(MatchesFile, CatalogEntryLines) {
    CatalogObject(s);
    const std::string names = "M 31         NGC 224      Andromeda Gx galaxy              Andromeda   ";
    const std::string position = std::string("     R.A. = 00h 42.8m    Dec =  41") + kDeg + " 16.3'";
    struct Case {
        int k;
        std::string prefix;
    };
    for (const Case& c :
         {Case{9, " 9. "}, Case{10, "10. "}, Case{99, "99. "}, Case{100, "100."}, Case{1234, "1234."}}) {
        auto lines = MatchEntryLines(app, c.k);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.prefix + names) << c.k;
        EXPECT_EQ(lines[1], std::string("    Alt=45.3") + kDeg + "    Az=123.8" + kDeg + "    Mag= 3.4" + position)
            << c.k;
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
        s.object.magnitudeText = c.magnitude;
        s.object.azimuth = c.azimuth;
        EXPECT_EQ(MatchEntryLines(app, 1)[1], std::string("    Alt=45.3") + kDeg + c.azimuthPart + c.magnitudePart +
                                                  "     R.A. = 00h 42.8m    Dec =  41" + kDeg + " 16.3'")
            << "'" << c.magnitude << "' " << c.azimuth;
    }

    // Just south of the equator the sign stays; minutes that round to 60 carry.
    s.object.magnitudeText = " 3.44";
    s.object.azimuth = 0;
    s.object.altitude = -5.25;
    s.object.position.decDegrees = 0;
    s.object.position.decMinutes = 30;
    s.object.position.decSign = -1;
    s.object.position.raHours = 23;
    s.object.position.raMinutes = 59.97;
    EXPECT_EQ(MatchEntryLines(app, 1)[1],
              std::string("    Alt=-05.3") + kDeg + "    Mag= 3.4     R.A. = 00h 00.0m    Dec = -0" + kDeg + " 30.0'");
    s.object.position.decDegrees = -12;
    s.object.position.decMinutes = 59.96;
    s.object.position.decSign = 1;
    EXPECT_NE(MatchEntryLines(app, 1)[1].find(std::string("Dec = -13") + kDeg + " 00.0'"), std::string::npos);
}

TEST_F(MatchesFile, HeaderLines) {
    s.clock.dayText = "18";
    s.clock.monthText = "12";
    s.clock.yearText = "2026";
    s.clock.hourText = "22";
    s.clock.minuteText = "05";
    s.clock.secondText = "09";
    s.clock.utTimeText = "03:05";
    s.clock.dayShiftMark = "+";
    s.observer.latitudeDegrees = 50;
    s.observer.latitudeMinutes = 7.25;  // halves to the even neighbour
    s.observer.longitudeDegrees = 74;
    s.observer.longitudeMinutes = 0.5;
    s.observer.latitudeHemisphere = "  N";
    s.observer.longitudeHemisphere = "  W";
    s.search.searchName = "M31";

    auto lines = MatchesHeaderLines(s);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "NOCTA+S Search= \"M31\"");
    EXPECT_EQ(lines[1], "Data is for 18-12-2026 at 22:05:09 Local Time, GMT= 03:05:09 +");
    EXPECT_EQ(lines[2], std::string("Lat=50") + kDeg + "7.2' N, Long=74" + kDeg +
                            "0.5' W, Location File= NOCTA.HOM, Catalog= TEST.NCT");
    EXPECT_EQ(lines[3], "    ");

    s.clock.usDateOrder = true;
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
        {"", 0, 10.5, false,
         std::string("NOCTA+S Search= \"M31\". Objects above  0") + kDeg + ", Brighter than Mag 10.5"},
        {"*^", 20, 100, true, "NOCTA+S Search= \"Best of the Sky\""},
    };
    for (const auto& title : titles) {
        s.search.secondName = title.second;
        s.search.minAltitude = title.altitude;
        s.search.faintestMagnitude = title.magnitude;
        s.search.bestOfMode = title.bestOf;
        EXPECT_EQ(MatchesHeaderLines(s)[0], title.text);
    }
}

TEST_F(MatchesFile, BodyEntriesQuoteTheRefreshedSizeLabel) {
    s.object.source = ObjectSource::Record;
    s.object.altitude = 30.25;
    s.object.planetDistanceAu = 4.95;
    f.name5Label.caption = "Name5 = stale";

    s.object.body = Body::Jupiter;
    s.object.name1 = FixedWidth("Jupiter", 11);
    s.object.name2 = "4.950 AU    ";
    s.object.name3 = "145 E";
    auto planet = MatchEntryLines(app, 3);
    ASSERT_EQ(planet.size(), 1u);
    EXPECT_EQ(f.name5Label.caption, "Size= 39.8\"");
    EXPECT_EQ(planet[0],
              std::string(" 3. Jupiter      Dist=4.950 AU            145 E.   Alt=30.3") + kDeg + "   Size= 39.8\"");
    EXPECT_EQ(MatchEntryLines(app, 12)[0].substr(0, 12), "12. Jupiter ");

    s.object.body = Body::Sun;
    s.object.name1 = FixedWidth("Sun", 12);
    s.object.name2 = "0.984 AU    ";
    s.object.planetDistanceAu = 0.984;
    auto sun = MatchEntryLines(app, 1);
    ASSERT_EQ(sun.size(), 1u);
    EXPECT_EQ(sun[0],
              std::string(" 1 . Sun          Dist=0.984 AU    . Alt= 30.2 ") + kDeg + " " + f.name5Label.caption);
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
    EXPECT_TRUE(s.search.catalogOpen);
    // Next Match goes on scanning without a report.
    EXPECT_TRUE(NextMatch(app));
    EXPECT_EQ(Shown(), "Vega");
}

}  // namespace
}  // namespace nocta::testing
