// Sky-chart hand-off: the parameter string, its split into arguments, finding the program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "actions/entry_window.h"
#include "actions/sky_chart.h"
#include "kernel/angles.h"
#include "kernel/body.h"
#include "kernel/sky_chart_requests.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/entry_window_model.h"
#include "state/files_state.h"
#include "state/observer.h"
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
    EXPECT_FALSE(LookUpSkyChart(none.app.platform.desktop, none.app.state.files));
    EXPECT_FALSE(none.s.files.skyChartInstalled);
    OnSkyChart(none.app);
    EXPECT_TRUE(none.desktop.started.empty());

    TestApp onPath;
    onPath.desktop.environment["PATH"] = "/nonexistent:" + (dir.path() / "bin").string();
    ASSERT_TRUE(LookUpSkyChart(onPath.app.platform.desktop, onPath.app.state.files));
    EXPECT_TRUE(onPath.s.files.skyChartInstalled);
    EXPECT_EQ(onPath.s.files.skyChartDir, (dir.path() / "bin").string());

    TestApp chosen;
    chosen.desktop.environment["PATH"] = (dir.path() / "bin").string();
    chosen.desktop.environment["NOCTA_SKYCHART"] = other.string();
    ASSERT_TRUE(LookUpSkyChart(chosen.app.platform.desktop, chosen.app.state.files));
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
    EXPECT_FALSE(LookUpSkyChart(notExecutable.app.platform.desktop, notExecutable.app.state.files));
}

}  // namespace
}  // namespace nocta

namespace nocta {
namespace {

// The chart of the example and two more places: what each program receives.
TEST(PlanetariumRequests, KStarsAndStellariumReceiveThePlaceTimeCentreAndField) {
    struct Case {
        const char* what;
        ChartPointing p;
        BusCall place;
        std::vector<BusCall> view;
        std::vector<std::string> stellariumBodies;
    };
    ChartPointing m31{0.73713, 41.4216, 0.712333, 41.2691, 40.2117, -74.0083, 2461168.5942361, -5, 40, "NOCTA.HOM"};
    ChartPointing southern{0.4205, -71.965, 0.401575, -72.0813, -33.8688, 151.2093, 2461260.4, 10, 5, "SYD,1 & 2.HOM"};
    ChartPointing greenwich{12, 0, 12, 0, 0, 0, 2451545.0, 0, 70, ""};
    const Case cases[] = {
        {"M 31 from New Jersey",
         m31,
         {"setGPSLocation", {-74.0083, 40.2117, 0.0, -5.0}},
         {{"changeViewOption", {std::string("UseAltAz"), std::string("false")}},
          {"setRaDec", {0.73713, 41.4216}},
          {"setTracking", {true}},
          {"setApproxFOV", {40.0}}},
         {"latitude=40.2117&longitude=-74.0083&altitude=0&name=NOCTA.HOM",
          "id=StelMovementMgr.equatorialMount&value=true", "time=2461168.5942361",
          "position=" + FormEncode(UnitVectorText(0.712333, 41.2691)), "fov=40"}},
        {"a southern object from Sydney, a name to escape",
         southern,
         {"setGPSLocation", {151.2093, -33.8688, 0.0, 10.0}},
         {{"changeViewOption", {std::string("UseAltAz"), std::string("false")}},
          {"setRaDec", {0.4205, -71.965}},
          {"setTracking", {true}},
          {"setApproxFOV", {5.0}}},
         {"latitude=-33.8688&longitude=151.2093&altitude=0&name=SYD%2C1%20%26%202.HOM",
          "id=StelMovementMgr.equatorialMount&value=true", "time=2461260.4",
          "position=" + FormEncode(UnitVectorText(0.401575, -72.0813)), "fov=5"}},
        {"the equator at Greenwich, J2000.0",
         greenwich,
         {"setGPSLocation", {0.0, 0.0, 0.0, 0.0}},
         {{"changeViewOption", {std::string("UseAltAz"), std::string("false")}},
          {"setRaDec", {12.0, 0.0}},
          {"setTracking", {true}},
          {"setApproxFOV", {70.0}}},
         {"latitude=0&longitude=0&altitude=0&name=", "id=StelMovementMgr.equatorialMount&value=true", "time=2451545",
          "position=" + FormEncode(UnitVectorText(12, 0)), "fov=70"}},
    };
    const std::vector<std::string> paths = {"/api/location/setlocationfields", "/api/stelproperty/set",
                                            "/api/main/time", "/api/main/focus", "/api/main/fov"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KStarsPlaceCall(c.p), c.place);
        EXPECT_EQ(KStarsViewCalls(c.p), c.view);
        auto requests = StellariumRequests(c.p);
        ASSERT_EQ(requests.size(), paths.size());
        for (std::size_t i = 0; i < requests.size(); ++i) {
            EXPECT_EQ(requests[i].path, paths[i]);
            EXPECT_EQ(requests[i].Body(), c.stellariumBodies[i]);
        }
        // The vector handed to Stellarium points where the J2000 place is.
        auto back = RaDecOfVectorText(UnitVectorText(c.p.raJ2000Hours, c.p.decJ2000Degrees));
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->raHours, c.p.raJ2000Hours, 1e-9);
        EXPECT_NEAR(back->decDegrees, c.p.decJ2000Degrees, 1e-9);
    }
}

TEST(PlanetariumRequests, KStarsLocalTimeCrossesDaysAndRoundsToTheSecond) {
    struct Case {
        double jd, offset;
        std::vector<int32_t> local;  // year, month, day, hour, minute, second
    };
    const Case cases[] = {
        {2461168.5942361, -4, {2026, 5, 7, 22, 15, 42}},  // 02:15:42 UT the next day
        {2451545.0, 0, {2000, 1, 1, 12, 0, 0}},
        {2451544.5, 10, {2000, 1, 1, 10, 0, 0}},
        {2451544.5 - 1e-6, 0, {2000, 1, 1, 0, 0, 0}},  // 0.09 s before midnight: rounds into the new day
        {2461100.5 - 0.5 / 24, 5.5, {2026, 3, 1, 5, 0, 0}},
        {2460735.5, -1, {2025, 2, 28, 23, 0, 0}},  // no 29 February in 2025
        {2460369.5, 0, {2024, 2, 29, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.jd) + " " + std::to_string(c.offset));
        BusCall call = KStarsTimeCall(c.jd, c.offset);
        EXPECT_EQ(call.method, "setLocalTime");
        std::vector<int32_t> local;
        for (const auto& a : call.arguments) local.push_back(std::get<int32_t>(a));
        EXPECT_EQ(local, c.local);
        CalendarInstant instant{local[0], local[1], local[2], local[3], local[4], local[5]};
        EXPECT_NEAR(JulianDayOfCalendar(instant) - c.offset / 24, c.jd, 0.6 / 86400);
    }
}

TEST(PlanetariumReplies, JsonXmlIniAndVectorsAsTheProgramsWriteThem) {
    // Stellarium 0.22's status and view, cut short.
    const std::string status =
        R"({"location":{"altitude":0,"latitude":40.2117004,"longitude":-74.00830078,"name":"NOCTA.HOM",)"
        R"("planet":"Earth"},"selectioninfo":"<b>M 31</b> \"x\"","time":{"jday":2461168.594335949,)"
        R"("timerate":1.1574074074074073e-05},"view":{"fov":40}})";
    EXPECT_EQ(JsonValueAt(status, {"location", "name"}), "NOCTA.HOM");
    EXPECT_EQ(JsonValueAt(status, {"time", "jday"}), "2461168.594335949");
    EXPECT_EQ(JsonValueAt(status, {"view", "fov"}), "40");
    EXPECT_EQ(JsonValueAt(status, {"selectioninfo"}), "<b>M 31</b> \"x\"");
    EXPECT_EQ(JsonValueAt(status, {"location", "nothing"}), std::nullopt);
    EXPECT_EQ(JsonValueAt(status, {"location"}), std::nullopt);  // an object, not a value
    EXPECT_EQ(JsonValueAt(R"({"a":[1,{"b":2}],"name":"\u00e9"})", {"name"}), "\xc3\xa9");
    EXPECT_EQ(JsonValueAt("no current selection, and no name parameter given", {"name"}), std::nullopt);
    EXPECT_EQ(JsonValueAt(R"({"a":)", {"a"}), std::nullopt);

    auto centre = RaDecOfVectorText(R"([0.738588, 0.139355, 0.659596])");
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->raHours, 0.7122, 1e-3);
    EXPECT_NEAR(centre->decDegrees, 41.269, 1e-3);
    auto west = RaDecOfVectorText("[0, -2, 0]");  // not of unit length, RA past 12 h
    ASSERT_TRUE(west);
    EXPECT_NEAR(west->raHours, 18, 1e-12);
    EXPECT_EQ(RaDecOfVectorText("[0, 0, 0]"), std::nullopt);
    EXPECT_EQ(RaDecOfVectorText("[1, 2]"), std::nullopt);

    // KStars 3.6's object data and options.
    const std::string xml =
        "<object>\n    <Name>M 31</Name>\n    <Dec_DMS> 41&#176; 25' 18&quot;</Dec_DMS>\n"
        "    <Magnitude>4.4</Magnitude>\n    <Alt_Name></Alt_Name>\n</object>\n";
    EXPECT_EQ(XmlElementText(xml, "Name"), "M 31");
    EXPECT_EQ(XmlElementText(xml, "Dec_DMS"), " 41&#176; 25' 18\"");
    EXPECT_EQ(XmlElementText(xml, "Alt_Name"), "");
    EXPECT_EQ(XmlElementText(xml, "Type"), std::nullopt);
    const std::string ini =
        "[General]\nFocusRA=1\n\n[View]\r\nFocusDec=-4.788\r\nFocusObject=M 33\r\nFocusRA=13.39\r\n";
    EXPECT_EQ(IniValue(ini, "View", "FocusRA"), "13.39");
    EXPECT_EQ(IniValue(ini, "View", "FocusObject"), "M 33");
    EXPECT_EQ(IniValue(ini, "Location", "FocusRA"), std::nullopt);
    EXPECT_EQ(NumberOfText("-4.788"), -4.788);
    EXPECT_EQ(NumberOfText("+2"), 2);
    EXPECT_EQ(NumberOfText("nan"), std::nullopt);
    EXPECT_EQ(NumberOfText("4,4"), std::nullopt);
}

TEST(SkyChartProgram, TheChoiceOfProgramsAndWhetherOneHandsBack) {
    TempDir dir;
    for (const char* name : {"skychart", "kstars", "stellarium"}) {
        auto program = dir.Write(std::string("bin/") + name, "#!/bin/sh\n");
        chmod(program.c_str(), 0755);
    }
    std::string bin = (dir.path() / "bin").string();
    struct Case {
        const char* choice;
        bool skychart, kstars, stellarium;
        bool handsBack;
    };
    const Case cases[] = {
        {"", true, true, true, true},
        {"auto", true, true, true, true},
        {"KStars", false, true, false, true},
        {"stellarium", false, false, true, true},
        {"skychart", true, false, false, false},
        {"none", false, false, false, false},
        {"planetarium", true, true, true, true},  // unknown: as auto
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        TestApp t;
        t.desktop.environment = {{"PATH", bin}, {"HOME", "/home/observer"}, {"NOCTA_SKYCHART", c.choice}};
        EXPECT_EQ(LookUpSkyChart(t.app.platform.desktop, t.app.state.files), c.skychart || c.kstars || c.stellarium);
        EXPECT_EQ(t.s.files.skyChartInstalled, c.skychart || c.kstars || c.stellarium);
        EXPECT_EQ(t.s.files.skyChartProgram.empty(), !c.skychart);
        EXPECT_EQ(t.s.files.kstarsProgram.empty(), !c.kstars);
        EXPECT_EQ(t.s.files.stellariumProgram.empty(), !c.stellarium);
        EXPECT_EQ(t.s.files.kstarsConfigFile, "/home/observer/.config/kstarsrc");
        std::string why;
        EXPECT_EQ(SkyChartCanHandBack(t.s, why), c.handsBack);
        EXPECT_EQ(why.empty(), c.handsBack);
    }
}

}  // namespace
}  // namespace nocta

namespace nocta {
namespace {

// The object window offers the way back only when KStars or Stellarium was found; the tooltip says why not.
TEST(SkyChartProgram, TheObjectWindowOffersLoadFromSkyChartWhenAChartCanHandBack) {
    struct Case {
        bool kstars, skychart;
        bool enabled;
        const char* tooltip;
    };
    const Case cases[] = {
        {true, false, true, "Select to load the object selected in Stellarium or centred in KStars"},
        {false, true, false, "The 'skychart' program hands nothing back; KStars or Stellarium can"},
        {false, false, false, "Needs KStars or Stellarium: no planetarium program was found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tooltip);
        TestApp t;
        if (c.kstars) t.s.files.kstarsProgram = "/usr/bin/kstars";
        if (c.skychart) t.s.files.skyChartProgram = "/usr/bin/skychart";
        OnObject(t.app);
        const CheckModel& option = t.app.entryWindow.chartOption;
        EXPECT_EQ(option.control.caption, "Load from Sky Chart");
        EXPECT_TRUE(option.control.visible);
        EXPECT_EQ(option.control.enabled, c.enabled);
        EXPECT_EQ(option.control.tooltip, c.tooltip);
        OnEntryOptionChosen(t.app, 4);
        EXPECT_EQ(option.checked, c.enabled);  // a disabled option cannot be chosen
        OnLatitude(t.app);
        EXPECT_FALSE(t.app.entryWindow.chartOption.control.visible);  // the place windows have no such option
    }
}

// With no chart program answering, the way back says so and leaves the current object alone.
TEST(SkyChartProgram, LoadFromSkyChartWithoutARunningChartIsAMessage) {
    TestApp t;
    t.s.files.kstarsProgram = "/usr/bin/kstars";
    t.s.object.name1 = "M 57";
    EXPECT_FALSE(LoadFromSkyChart(t.app));
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text,
              "Neither KStars nor Stellarium is running: start one and pick the object there.");
    EXPECT_EQ(t.s.object.name1, "M 57");
}

}  // namespace
}  // namespace nocta
