// Sky-chart hand-off: the parameter string, its split into arguments, finding the program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "actions/sky_chart.h"
#include "kernel/angles.h"
#include "support/fake_platform.h"

namespace nocta {
namespace {

using testing::TempDir;
using testing::TestApp;

// The example observer and object: 40° 12.7' N, 74° 0.5' W, RA 5h 34.5m, Dec +22° 0.5', 7 May 22:15:42.
void Example(ProgramState& s) {
    s.observer.latitude = (40 + 12.7 / 60) / nocta::kDegreesPerRadian;
    s.observer.latitudeDegrees = 40;
    s.observer.latitudeMinutes = 12.7;
    s.observer.longitude = (74 + 0.5 / 60) / nocta::kDegreesPerRadian;
    s.observer.longitudeDegrees = 74;
    s.observer.longitudeMinutes = 0.5;
    s.files.homeFileName = "NOCTA.HOM";
    s.object.body = Body::None;
    s.object.source = ObjectSource::Record;
    s.object.magnitudeText = "8.4";
    s.object.position.raHours = 5;
    s.object.position.raMinutes = 34.5;
    s.object.position.decDegrees = 22;
    s.object.position.decMinutes = 0.5;
    s.object.position.decSign = 1;
    s.clock.yearText = "2026";
    s.clock.monthText = "05";
    s.clock.dayText = "07";
    s.clock.hourText = "22";
    s.clock.minuteText = "15";
    s.clock.secondText = "42";
}

TEST(SkyChartParameters, TheExample) {
    TestApp t;
    Example(t.s);
    EXPECT_EQ(SkyChartParameters(t.s),
              " -o \"LAT:+40d12m42.0s LON:074d00m30.0s ALT:000m OBS:NOCTA.HOM\" -ar 05.5750 -de 22.0083"
              " -d 2026-5-07T22:15:42 -w 25.00");
}

TEST(SkyChartParameters, FieldByKindAndMagnitude) {
    struct Case {
        int kind;
        const char* magnitude;
        const char* field;
    };
    const Case cases[] = {
        {0, "", "70.00"},    {3, "-12", "70.00"},   {6, "0.5", "70.00"}, {7, "5.7", "30.00"},
        {8, "7.8", "30.00"}, {9, "14", "05.00"},    {-1, "", "70.00"},   {-1, "2.99", "70.00"},
        {-1, "3", "40.00"},  {-1, "6.9", "30.00"},  {-1, "7", "25.00"},  {-1, "9.5", "20.00"},
        {-1, "10", "10.00"}, {-1, "11.5", "08.00"}, {-1, "12", "05.00"}, {-1, "99", "05.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.magnitude);
        TestApp t;
        Example(t.s);
        t.s.object.body = static_cast<Body>(c.kind);
        t.s.object.magnitudeText = c.magnitude;
        std::string text = SkyChartParameters(t.s);
        EXPECT_EQ(text.substr(text.rfind(" -w ") + 4), c.field);
    }
}

TEST(SkyChartParameters, SignsOfPlaceAndDeclination) {
    struct Case {
        double latDeg, latMin, latRad, lonDeg, lonMin, lonRad;
        double decDeg, decMin;
        int decSign;
        const char* observer;  // the text after LAT: up to " ALT"
        const char* dec;       // the text after " -de " up to " -d "
    };
    const Case cases[] = {
        {-33, 52.1, -0.59, -151, 12.5, -2.6, -16, 42.97, 1, "-33d52m06.0s LON:-151d12m30.0s", "-16.7162"},
        {0, 30, -0.0087, 0, 15, -0.0044, 0, 12.5, -1, "-00d30m00.0s LON:-000d15m00.0s", "-00.2083"},
        {0, 30, 0.0087, 0, 15, 0.0044, 0, 12.5, 1, "+00d30m00.0s LON:000d15m00.0s", "00.2083"},
        {51, 28.6, 0.898, 0, 0, 0, -89, 59.9999, 1, "+51d28m36.0s LON:000d00m00.0s", "-90.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.observer);
        TestApp t;
        Example(t.s);
        t.s.observer.latitudeDegrees = c.latDeg;
        t.s.observer.latitudeMinutes = c.latMin;
        t.s.observer.latitude = c.latRad;
        t.s.observer.longitudeDegrees = c.lonDeg;
        t.s.observer.longitudeMinutes = c.lonMin;
        t.s.observer.longitude = c.lonRad;
        t.s.object.position.decDegrees = c.decDeg;
        t.s.object.position.decMinutes = c.decMin;
        t.s.object.position.decSign = static_cast<int16_t>(c.decSign);
        std::string text = SkyChartParameters(t.s);
        std::size_t lat = text.find("LAT:") + 4;
        EXPECT_EQ(text.substr(lat, text.find(" ALT") - lat), c.observer);
        std::size_t de = text.find(" -de ") + 5;
        EXPECT_EQ(text.substr(de, text.find(" -d ") - de), c.dec);
    }
}

TEST(SkyChartParameters, CommasBecomePeriodsAndMinutesCarry) {
    TestApp t;
    Example(t.s);
    t.s.files.homeFileName = "SITE,2.HOM";
    t.s.object.position.raHours = 5;
    t.s.object.position.raMinutes = 59.999;  // shows as the next whole hour, not as 05 + "1.0000"
    std::string text = SkyChartParameters(t.s);
    EXPECT_NE(text.find("OBS:SITE.2.HOM\""), std::string::npos);
    EXPECT_EQ(text.find(','), std::string::npos);
    EXPECT_NE(text.find(" -ar 06.0000 "), std::string::npos);
}

TEST(SkyChartArguments, SplitLikeAWindowsCommandLine) {
    struct Case {
        const char* text;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {" -o \"LAT:+40d12m42.0s LON:074d00m30.0s ALT:000m OBS:NOCTA.HOM\" -ar 05.5750",
         {"-o", "LAT:+40d12m42.0s LON:074d00m30.0s ALT:000m OBS:NOCTA.HOM", "-ar", "05.5750"}},
        {"a  b\tc", {"a", "b", "c"}},
        {"\"\"", {""}},
        {"a\\\\b \"c\\\"d\" e\\\\\\\"f", {"a\\\\b", "c\"d", "e\\\"f"}},
        {"\"x\"\"y\"", {"x\"y"}},
        {"pre\"in side\"post", {"prein sidepost"}},
        {"\"unclosed rest", {"unclosed rest"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitWindowsCommandLine(c.text), c.arguments);
    }
}

TEST(SkyChartProgram, FoundThroughTheVariableOrPathAndStartedWithArguments) {
    TempDir dir;
    auto program = dir.Write("bin/skychart", "#!/bin/sh\n");
    chmod(program.c_str(), 0755);
    auto other = dir.Write("opt/cdc", "#!/bin/sh\n");
    chmod(other.c_str(), 0755);

    TestApp none;
    none.desktop.environment["PATH"] = "/nonexistent";
    EXPECT_FALSE(LookUpSkyChart(none.app));
    EXPECT_FALSE(none.s.files.skyChartInstalled);
    OnSkyChart(none.app);
    EXPECT_TRUE(none.desktop.started.empty());

    TestApp onPath;
    onPath.desktop.environment["PATH"] = "/nonexistent:" + (dir.path() / "bin").string();
    ASSERT_TRUE(LookUpSkyChart(onPath.app));
    EXPECT_TRUE(onPath.s.files.skyChartInstalled);
    EXPECT_EQ(onPath.s.files.skyChartDir, (dir.path() / "bin").string());

    TestApp chosen;
    chosen.desktop.environment["PATH"] = (dir.path() / "bin").string();
    chosen.desktop.environment["NOCTA_SKYCHART"] = other.string();
    ASSERT_TRUE(LookUpSkyChart(chosen.app));
    EXPECT_EQ(chosen.s.files.skyChartDir, (dir.path() / "opt").string());
    Example(chosen.s);
    OnSkyChart(chosen.app);
    ASSERT_EQ(chosen.desktop.started.size(), 1u);
    EXPECT_EQ(chosen.desktop.started[0].program, other.string());
    std::vector<std::string> expected = {"-o",  "LAT:+40d12m42.0s LON:074d00m30.0s ALT:000m OBS:NOCTA.HOM",
                                         "-ar", "05.5750",
                                         "-de", "22.0083",
                                         "-d",  "2026-5-07T22:15:42",
                                         "-w",  "25.00"};
    EXPECT_EQ(chosen.desktop.started[0].arguments, expected);

    TestApp notExecutable;
    notExecutable.desktop.environment["NOCTA_SKYCHART"] = dir.Write("plain", "text").string();
    EXPECT_FALSE(LookUpSkyChart(notExecutable.app));
}

}  // namespace
}  // namespace nocta
