// The Solar System list and the texts a body leaves for the main window.
#include <gtest/gtest.h>

#include <cmath>

#include "views/main_window.h"
#include "state/solar_system.h"
#include "solar_test_support.h"
#include "support/fake_platform.h"
#include "actions/solar_system_list.h"

namespace nocta::testing {
namespace {

void Prepare(TestApp& t, int year, int month, int day, int hour, int minute) {
    FillTables(t.s);
    InitialiseMainWindow(t.app.mainWindow);
    SetPlace(t.s, {40, 45, 73, 59, 5});
    SetLocalTime(t.s, year, month, day, hour, minute);
}

TEST(SolarList, ClickMakesTheBodyTheCurrentObject) {
    TestApp t;
    Prepare(t, 2024, 3, 10, 21, 0);
    t.s.BestOfMode = true;
    TempDir dir;
    ASSERT_TRUE(t.app.search.catalog.Open(dir.Write("FULL.NCT", "header\r\n").string()));
    t.s.CatalogOpen = true;
    t.s.ObjectAddable = true;
    t.s.Name4 = "old name 4";
    t.app.mainWindow.generalNote.caption = "a hint";
    OnBodyChosen(t.app, Body::Mars);
    EXPECT_EQ(t.s.CurrentObjectKind, Body::Mars);
    EXPECT_EQ(t.s.ObjectStatus, ObjectSource::Found);
    EXPECT_EQ(t.s.Name1, "Mars        ");
    EXPECT_EQ(t.s.MagnitudeText, "  ");
    EXPECT_FALSE(t.s.BestOfMode);
    EXPECT_FALSE(t.s.CatalogOpen);
    EXPECT_FALSE(t.app.search.catalog.IsOpen());
    EXPECT_FALSE(t.s.ObjectAddable);
    EXPECT_TRUE(t.app.mainWindow.simpleSearchButton.enabled);
    EXPECT_EQ(t.app.mainWindow.solarSystemList.selected, BodyNumber(Body::Mars));
    EXPECT_EQ(t.app.mainWindow.generalNote.caption, "");
    // PyEphem: Mars 2.171 AU away, 30° west of the Sun.
    EXPECT_EQ(t.s.Name2.size(), 12u);
    EXPECT_EQ(t.s.Name2.substr(5), " AU    ");
    EXPECT_NEAR(NumericValue(t.s.Name2), 2.171, 0.002);
    EXPECT_NEAR(NumericValue(t.s.Name3), 30, 1.5);
    EXPECT_NE(t.s.Name3.find("° Morning"), std::string::npos);
    // The refresh inside the click shows the rise, transit and set lines.
    EXPECT_TRUE(t.s.RiseSetValid);
    EXPECT_EQ(t.app.mainWindow.riseLabel.caption, t.s.RisePrefix + t.s.RiseText);
}

TEST(SolarList, SunShowsTheQuickEarthSunDistance) {
    TestApp t;
    Prepare(t, 2025, 1, 3, 12, 0);  // perihelion: 0.983 AU
    OnBodyChosen(t.app, Body::Sun);
    EXPECT_EQ(t.s.Name1, "Sun         ");
    EXPECT_EQ(t.s.Name2, "0.983 AU    ");
    EXPECT_DOUBLE_EQ(t.s.PlanetDistanceAU, t.s.SunDistanceAU);
    EXPECT_EQ(t.s.Name3, std::string(12, ' '));
    // The coordinates are the accurate ones: PyEphem gives RA 18h 59.0m, Dec -22° 44.6' (epoch 2025).
    EXPECT_NEAR(RightAscension(t.s), 18.9834, 0.002);
    EXPECT_NEAR(Declination(t.s), -22.7435, 0.01);
}

TEST(SolarList, MoonLeavesPhaseDistanceAndSize) {
    TestApp t;
    Prepare(t, 2024, 1, 25, 13, 0);  // full Moon of 2024 January 25
    t.s.PlanetDistanceAU = 5.2;
    OnBodyChosen(t.app, Body::Moon);
    EXPECT_EQ(t.s.MoonPhaseText, "  Full  ");
    EXPECT_EQ(t.s.Name3, t.s.MoonElongationText);
    EXPECT_NEAR(t.s.MoonDistanceKm, 384000, 30000);
    EXPECT_NEAR(t.s.MoonDiameterArcmin, 31.1, 2.5);
    // Its own distance in the distance text; the planets' distance is left alone.
    EXPECT_EQ(t.s.Name2, "0.003 AU    ");
    EXPECT_DOUBLE_EQ(t.s.PlanetDistanceAU, 5.2);
    EXPECT_NEAR(BodyApparentSizeArcsec(t.s), t.s.MoonDiameterArcmin * 60.0, 1e-3);
}

TEST(SolarList, DistanceTextAroundTenAU) {
    struct Case { double au; const char* text; };
    const Case cases[] = {
        {1.5237, "1.524 AU    "}, {9.95, "9.950 AU    "}, {9.9994, "9.999 AU    "},
        {9.9996, "10.00 AU    "},  // rounds up to 10.000; the field keeps five characters
        {10.0, "10.00 AU    "},   {30.1234, "30.12 AU    "},
    };
    for (const Case& c : cases) {
        ProgramState s;
        s.CurrentObjectKind = Body::Saturn;
        s.Name2 = std::string(12, ' ');
        s.PlanetDistanceAU = c.au;
        WriteBodyDistanceText(s);
        EXPECT_EQ(s.Name2, c.text) << c.au;
    }
}

TEST(SolarList, ApparentSizeAndItsText) {
    struct Case { int body; double au; double arcsec; const char* caption; };
    const Case cases[] = {
        {BodyNumber(Body::Jupiter), 4.2, 196.89 / 4.2, "Size= 46.9\""},
        {BodyNumber(Body::Pluto), 30, 3.135 / 30, "Size= 0.105''"},
        {BodyNumber(Body::Mars), 2.0, 9.368 / 2, "Size= 4.68\""},
    };
    for (const Case& c : cases) {
        TestApp t;
        InitialiseMainWindow(t.app.mainWindow);
        t.s.ObjectStatus = ObjectSource::Found;
        t.s.CurrentObjectKind = static_cast<Body>(c.body);
        t.s.PlanetDistanceAU = c.au;
        EXPECT_DOUBLE_EQ(BodyApparentSizeArcsec(t.s), c.arcsec);
        ShowName5(t.app);
        EXPECT_EQ(t.app.mainWindow.name5Label.caption, c.caption);
    }
}

TEST(SolarList, BodyNumbersOutsideTheListComputeNothing) {
    TestApp t;
    Prepare(t, 2024, 3, 10, 21, 0);
    t.s.RAHours = 7;
    t.s.CurrentObjectKind = Body::None;
    for (int body : {-1, 10, 99}) {
        EXPECT_FALSE(ComputeBody(t.s, body));
        OnBodyChosen(t.app, static_cast<Body>(body));
        EXPECT_EQ(t.s.CurrentObjectKind, Body::None);
        EXPECT_EQ(t.s.RAHours, 7);
        EXPECT_EQ(t.s.ObjectStatus, ObjectSource::None);
    }
    EXPECT_EQ(BodyName(10), "");
    EXPECT_EQ(BodyName(BodyNumber(Body::Neptune)), "Neptune");
}

TEST(SolarList, RecomputeFollowsTheClock) {
    TestApp t;
    Prepare(t, 2024, 1, 11, 20, 0);  // new Moon of 2024 January 11
    OnBodyChosen(t.app, Body::Moon);
    EXPECT_EQ(t.s.MoonPhaseText, "  New   ");
    const double ra = RightAscension(t.s);
    // A week later (the date dialog's change) the phase, elongation and place move with it.
    SetLocalTime(t.s, 2024, 1, 18, 20, 0);
    ComputeSolarSystemObject(t.app);
    EXPECT_EQ(t.s.MoonPhaseText, "1st  Qtr");
    EXPECT_NE(t.s.Name3.find("Evening"), std::string::npos);
    const double moved = std::fmod(RightAscension(t.s) - ra + 24, 24.0);
    EXPECT_GT(moved, 5);
    EXPECT_LT(moved, 7);
    // A catalog object is left alone.
    t.s.CurrentObjectKind = Body::None;
    t.s.RAHours = 3;
    ComputeSolarSystemObject(t.app);
    EXPECT_EQ(t.s.RAHours, 3);
}

}  // namespace
}  // namespace nocta::testing
