#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actions/best_of.h"
#include "actions/catalog_record.h"
#include "actions/main_window_actions.h"
#include "actions/matches_file.h"
#include "actions/search.h"
#include "search_fixture.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/search_state.h"
#include "state/solar_scratch.h"
#include "state/transforms.h"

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
    s.object.apparentAltitude = 45.25;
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
        auto lines = MatchEntryLines(app.state, c.k);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.prefix + names) << c.k;
        EXPECT_EQ(lines[1], std::string("    Alt=45.3") + kDeg + "    Az=123.8" + kDeg + "    Mag= 3.4" + position)
            << c.k;
    }
}

// The refresh rounds only the azimuth caption: the state keeps the true azimuth, which the
// matches line writes (123° 59.8' is Az=124.0, not a degree more).
TEST_F(MatchesFile, RefreshKeepsTheTrueAzimuthTheLineWrites) {
    CatalogObject(s);
    RefreshAll(app);  // the clock and zone as every refresh reads them
    struct Case {
        double degrees, minutes;
        const char* az;
        const char* caption;
    };
    const Case cases[] = {
        {123, 59.8, "    Az=124.0", "Azimuth =  124° 00'"},
        {123, 59.4, "    Az=124.0", "Azimuth =  123° 59'"},
        {359, 59.8, "    Az=360.0", "Azimuth =  0° 00'"},
        {10, 30, "    Az=010.5", "Azimuth =  10° 30'"},
    };
    for (const Case& c : cases) {
        AltAzToRaDec(
            s, {.altitudeDegrees = 45, .altitudeMinutes = 0, .azimuthDegrees = c.degrees, .azimuthMinutes = c.minutes});
        RefreshAll(app);
        EXPECT_NEAR(s.object.azimuth, c.degrees + c.minutes / 60, 1e-6) << c.az;
        EXPECT_NE(MatchEntryLines(app.state, 1)[1].find(std::string(c.az) + kDeg), std::string::npos)
            << MatchEntryLines(app.state, 1)[1];
        EXPECT_EQ(app.mainWindow.azimuthLabel.caption.rfind(c.caption, 0), 0u) << app.mainWindow.azimuthLabel.caption;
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
        EXPECT_EQ(MatchEntryLines(app.state, 1)[1], std::string("    Alt=45.3") + kDeg + c.azimuthPart +
                                                        c.magnitudePart + "     R.A. = 00h 42.8m    Dec =  41" + kDeg +
                                                        " 16.3'")
            << "'" << c.magnitude << "' " << c.azimuth;
    }

    // Just south of the equator the sign stays; minutes that round to 60 carry.
    s.object.magnitudeText = " 3.44";
    s.object.azimuth = 0;
    s.object.apparentAltitude = -5.25;
    s.object.position.decDegrees = 0;
    s.object.position.decMinutes = 30;
    s.object.position.decSign = -1;
    s.object.position.raHours = 23;
    s.object.position.raMinutes = 59.97;
    EXPECT_EQ(MatchEntryLines(app.state, 1)[1],
              std::string("    Alt=-05.3") + kDeg + "    Mag= 3.4     R.A. = 00h 00.0m    Dec = -0" + kDeg + " 30.0'");
    s.object.position.decDegrees = -12;
    s.object.position.decMinutes = 59.96;
    s.object.position.decSign = 1;
    EXPECT_NE(MatchEntryLines(app.state, 1)[1].find(std::string("Dec = -13") + kDeg + " 00.0'"), std::string::npos);
}

// The catalog object lines composed from the string forms of every number and
// name, field by field: what the Save Matches walk must write byte for byte.
std::string ComposedEntry(const ProgramState& s, int k) {
    std::string a = (k < 10 ? " " : "") + std::to_string(k) + (k < 100 ? ". " : ".");
    a += Latin1ToUtf8(s.object.name1) + " " + Latin1ToUtf8(s.object.name2) + " " + Latin1ToUtf8(s.object.name3) + " " +
         Latin1ToUtf8(s.object.name4) + "        " + Latin1ToUtf8(s.object.name5);
    std::string b = "    Alt=" + FormatDigits(s.object.apparentAltitude, "00.0") + kDeg;
    if (s.object.azimuth > 0) b += "    Az=" + FormatDigits(s.object.azimuth, "000.0") + kDeg;
    const std::string& mag = s.object.magnitudeText;
    if (Trim(mag).empty() || NumericValue(mag) == 99)
        b += std::string(12, ' ');
    else
        b += "    Mag=" + Latin1ToUtf8(mag.substr(0, 4));
    auto ra = CarryMinutes(s.object.position.raHours, s.object.position.raMinutes, "00.0");
    if (ra.whole >= 24) ra.whole -= 24;
    b += "     R.A. = " + FormatDigits(ra.whole, "00") + "h " + ra.minutes + "m";
    const bool south = DeclinationSouth(s.object.position);
    auto dec = CarryMinutes(s.object.position.decDegrees, s.object.position.decMinutes, "00.0", south);
    b += "    Dec = " + (dec.whole == 0 && south ? std::string("-0") : TextOfNumber(dec.whole)) + kDeg + " " +
         dec.minutes + "'";
    return a + "\r\n" + b + "\r\n";
}

TEST_F(MatchesFile, SaveMatchesWalkWritesWhatTheStringFormsCompose) {
    // Right ascensions a few seconds apart (minutes near 59.95 carry into the
    // next hour), declinations crossing the equator (-0 degrees), magnitudes
    // blank, 99 and a tenth, names with Latin-1 bytes and markers.
    std::vector<std::string> records;
    const char* magnitudes[] = {" 5.00", "     ", "99.00", "12.35", "-1.4", " 0.05"};
    const char* names[] = {"M 31", "Caf\xE9 Star", "\xC5\xD8\xE6\xFF\xE9\xE8\xE7\xE0\xE2\xF4\xFB\xEE", "NGC 7009   &",
                           "LONGNAMEFULL"};
    for (int i = 0; i < 3000; ++i) {
        const double ra = i % 3 == 1 ? (i % 24) + 0.96 + (i % 400) * 0.0001 : std::fmod(i * 0.00797, 24.0);
        const double dec = i % 3 == 0 ? -1.2 + i * 0.0008 : std::fmod(i * 0.0613, 179.0) - 89.5;
        records.push_back(Record({names[i % 5], names[(i + 1) % 5], "galaxy", names[(i + 3) % 5], names[(i + 2) % 5]},
                                 ra, dec, magnitudes[i % 6], i % 4 == 0 ? "1950" : "2000"));
    }
    WriteCatalog(records);
    ASSERT_TRUE(StartSearch(app, "*", ""));
    OnSaveMatches(app);
    ASSERT_EQ(s.search.savedMatchCount, 3000);

    std::string expected;
    int carried = 0, southOfZero = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_TRUE(LoadCatalogRecord(app, records[i]));
        expected += ComposedEntry(s, static_cast<int>(i) + 1);
        carried += FormatDigits(s.object.position.raMinutes, "00.0") == "60.0" ? 1 : 0;
        southOfZero += s.object.position.decDegrees == 0 && DeclinationSouth(s.object.position) ? 1 : 0;
    }
    // The table reaches the cases it is for.
    EXPECT_GT(carried, 5);
    EXPECT_GT(southOfZero, 5);
    const std::string file = MatchesText();
    std::size_t body = 0;
    for (int line = 0; line < 4; ++line) body = file.find("\r\n", body) + 2;
    EXPECT_EQ(file.substr(body), expected);
}

TEST_F(MatchesFile, HeaderLines) {
    t.clock.now = {2026, 12, 18, 22, 5, 9};
    ReadSystemClock(app.platform.clock, s.clock, s.object);
    s.clock.gmtOffset = 5;  // UT is 03:05 of the next day
    ComputeTimes(s);
    s.observer.latitudeDegrees = 50;
    s.observer.latitudeMinutes = 7.25;  // halves to the even neighbour
    s.observer.longitudeDegrees = 74;
    s.observer.longitudeMinutes = 0.5;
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

// A body's entry is built from its values with the main window's formats, whatever
// the window's labels show at the time (here a stale one).
TEST_F(MatchesFile, BodyEntriesAreBuiltFromTheBodysValues) {
    s.object.source = ObjectSource::Record;
    s.object.apparentAltitude = 30.25;
    s.object.planetDistanceAu = 4.95;
    for (ControlModel* label : {&f.name2Label, &f.name3Label, &f.name4Label, &f.name5Label}) label->caption = "stale";

    s.object.body = Body::Jupiter;
    s.object.name1 = FixedWidth("Jupiter", 11);
    s.object.name2 = "4.950 AU    ";
    s.object.name3 = "145 E";
    auto planet = MatchEntryLines(app.state, 3);
    ASSERT_EQ(planet.size(), 1u);
    EXPECT_EQ(planet[0],
              std::string(" 3. Jupiter      Dist=4.950 AU            145 E.   Alt=30.3") + kDeg + "   Size= 39.8\"");
    EXPECT_EQ(MatchEntryLines(app.state, 12)[0].substr(0, 12), "12. Jupiter ");

    s.object.body = Body::Sun;
    s.object.name1 = FixedWidth("Sun", 12);
    s.object.name2 = "0.984 AU    ";
    s.object.planetDistanceAu = 0.984;
    auto sun = MatchEntryLines(app.state, 1);
    ASSERT_EQ(sun.size(), 1u);
    EXPECT_EQ(sun[0], std::string(" 1 . Sun          Dist=0.984 AU    . Alt= 30.2 ") + kDeg + " Size= 32.5'");

    s.object.body = Body::Moon;
    s.object.name1 = FixedWidth("Moon", 11);
    s.solar.moonPhaseText = "Wax Gibb";
    s.solar.moonElongationText = std::string("155") + kDeg + " Evening";
    s.object.moonDistanceKm = 402793.7f;
    s.object.moonDiameterArcmin = 29.7f;
    s.object.apparentAltitude = 24.25;
    auto moon = MatchEntryLines(app.state, 1);
    ASSERT_EQ(moon.size(), 1u);
    EXPECT_EQ(moon[0], std::string(" 1 .Moon         Phase= Wax Gibb Elongation= 155") + kDeg +
                           " Evening Dist = 402,793.7 km  Size= 29.7'  0.95x avg . Alt= 24.2 " + kDeg);
    EXPECT_EQ(f.name5Label.caption, "stale");  // the entry changes no label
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
