// The Solar System list and the texts a body leaves for the main window.
#include <gtest/gtest.h>

#include <cmath>

#include "actions/solar_system_list.h"
#include "solar_test_support.h"
#include "state/catalog_files.h"
#include "state/current_object.h"
#include "state/main_window_model.h"
#include "state/search_state.h"
#include "state/solar_scratch.h"
#include "state/solar_system.h"
#include "support/fake_platform.h"
#include "views/main_window.h"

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
    t.s.search.bestOfMode = true;
    TempDir dir;
    ASSERT_TRUE(t.app.search.catalog.Open(dir.Write("FULL.NCT", "header\r\n").string()));
    t.s.search.catalogOpen = true;
    t.s.object.addable = true;
    t.s.object.name4 = "old name 4";
    t.app.mainWindow.generalNote.caption = "a hint";
    OnBodyChosen(t.app, Body::Mars);
    EXPECT_EQ(t.s.object.body, Body::Mars);
    EXPECT_EQ(t.s.object.source, ObjectSource::Found);
    EXPECT_EQ(t.s.object.name1, "Mars        ");
    EXPECT_EQ(t.s.object.magnitudeText, "  ");
    EXPECT_FALSE(t.s.search.bestOfMode);
    EXPECT_FALSE(t.s.search.catalogOpen);
    EXPECT_FALSE(t.app.search.catalog.IsOpen());
    EXPECT_FALSE(t.s.object.addable);
    EXPECT_TRUE(t.app.mainWindow.simpleSearchButton.enabled);
    EXPECT_EQ(t.app.mainWindow.solarSystemList.selected, BodyNumber(Body::Mars));
    EXPECT_EQ(t.app.mainWindow.generalNote.caption, "");
    // PyEphem: Mars 2.171 AU away, 30° west of the Sun.
    EXPECT_EQ(t.s.object.name2.size(), 12u);
    EXPECT_EQ(t.s.object.name2.substr(5), " AU    ");
    EXPECT_NEAR(NumericValue(t.s.object.name2), 2.171, 0.002);
    EXPECT_NEAR(NumericValue(t.s.object.name3), 30, 1.5);
    EXPECT_NE(t.s.object.name3.find("° Morning"), std::string::npos);
    // The refresh inside the click shows the rise, transit and set lines.
    EXPECT_TRUE(t.s.object.riseSetValid);
    EXPECT_EQ(t.app.mainWindow.riseLabel.caption, t.s.object.risePrefix + t.s.object.riseText);
}

TEST(SolarList, SunShowsTheQuickEarthSunDistance) {
    TestApp t;
    Prepare(t, 2025, 1, 3, 12, 0);  // perihelion: 0.983 AU
    OnBodyChosen(t.app, Body::Sun);
    EXPECT_EQ(t.s.object.name1, "Sun         ");
    EXPECT_EQ(t.s.object.name2, "0.983 AU    ");
    EXPECT_DOUBLE_EQ(t.s.object.planetDistanceAu, t.s.solar.sunDistanceAu);
    EXPECT_EQ(t.s.object.name3, std::string(12, ' '));
    // The coordinates are the accurate ones: PyEphem gives RA 18h 59.0m, Dec -22° 44.6' (epoch 2025).
    EXPECT_NEAR(RightAscension(t.s), 18.9834, 0.002);
    EXPECT_NEAR(Declination(t.s), -22.7435, 0.01);
}

TEST(SolarList, MoonLeavesPhaseDistanceAndSize) {
    TestApp t;
    Prepare(t, 2024, 1, 25, 13, 0);  // full Moon of 2024 January 25
    t.s.object.planetDistanceAu = 5.2;
    OnBodyChosen(t.app, Body::Moon);
    EXPECT_EQ(t.s.solar.moonPhaseText, "  Full  ");
    EXPECT_EQ(t.s.object.name3, t.s.solar.moonElongationText);
    EXPECT_NEAR(t.s.object.moonDistanceKm, 384000, 30000);
    EXPECT_NEAR(t.s.object.moonDiameterArcmin, 31.1, 2.5);
    // Its own distance in the distance text; the planets' distance is left alone.
    EXPECT_EQ(t.s.object.name2, "0.003 AU    ");
    EXPECT_DOUBLE_EQ(t.s.object.planetDistanceAu, 5.2);
    EXPECT_NEAR(BodyApparentSizeArcsec(t.s), t.s.object.moonDiameterArcmin * 60.0, 1e-3);
}

TEST(SolarList, DistanceTextAroundTenAU) {
    struct Case {
        double au;
        const char* text;
    };
    const Case cases[] = {
        {1.5237, "1.524 AU    "}, {9.95, "9.950 AU    "},
        {9.9994, "9.999 AU    "}, {9.9996, "10.00 AU    "},  // rounds up to 10.000; the field keeps five characters
        {10.0, "10.00 AU    "},   {30.1234, "30.12 AU    "},
    };
    for (const Case& c : cases) {
        ProgramState s;
        s.object.body = Body::Saturn;
        s.object.name2 = std::string(12, ' ');
        s.object.planetDistanceAu = c.au;
        WriteBodyDistanceText(s);
        EXPECT_EQ(s.object.name2, c.text) << c.au;
    }
}

TEST(SolarList, ApparentSizeAndItsText) {
    struct Case {
        int body;
        double au;
        double arcsec;
        const char* caption;
    };
    const Case cases[] = {
        {BodyNumber(Body::Jupiter), 4.2, 196.89 / 4.2, "Size= 46.9\""},
        {BodyNumber(Body::Pluto), 30, 3.135 / 30, "Size= 0.105''"},
        {BodyNumber(Body::Mars), 2.0, 9.368 / 2, "Size= 4.68\""},
    };
    for (const Case& c : cases) {
        TestApp t;
        InitialiseMainWindow(t.app.mainWindow);
        t.s.object.source = ObjectSource::Found;
        t.s.object.body = static_cast<Body>(c.body);
        t.s.object.planetDistanceAu = c.au;
        EXPECT_DOUBLE_EQ(BodyApparentSizeArcsec(t.s), c.arcsec);
        ShowName5(t.app);
        EXPECT_EQ(t.app.mainWindow.name5Label.caption, c.caption);
    }
}

TEST(SolarList, BodyNumbersOutsideTheListComputeNothing) {
    TestApp t;
    Prepare(t, 2024, 3, 10, 21, 0);
    t.s.object.position.raHours = 7;
    t.s.object.body = Body::None;
    for (int body : {-1, 10, 99}) {
        EXPECT_FALSE(ComputeBody(t.s, body));
        OnBodyChosen(t.app, static_cast<Body>(body));
        EXPECT_EQ(t.s.object.body, Body::None);
        EXPECT_EQ(t.s.object.position.raHours, 7);
        EXPECT_EQ(t.s.object.source, ObjectSource::None);
    }
    EXPECT_EQ(BodyName(10), "");
    EXPECT_EQ(BodyName(BodyNumber(Body::Neptune)), "Neptune");
}

TEST(SolarList, RecomputeFollowsTheClock) {
    TestApp t;
    Prepare(t, 2024, 1, 11, 20, 0);  // new Moon of 2024 January 11
    OnBodyChosen(t.app, Body::Moon);
    EXPECT_EQ(t.s.solar.moonPhaseText, "  New   ");
    const double ra = RightAscension(t.s);
    // A week later (the date dialog's change) the phase, elongation and place move with it.
    SetLocalTime(t.s, 2024, 1, 18, 20, 0);
    ComputeSolarSystemObject(t.app.state);
    EXPECT_EQ(t.s.solar.moonPhaseText, "1st  Qtr");
    EXPECT_NE(t.s.object.name3.find("Evening"), std::string::npos);
    const double moved = std::fmod(RightAscension(t.s) - ra + 24, 24.0);
    EXPECT_GT(moved, 5);
    EXPECT_LT(moved, 7);
    // A catalog object is left alone.
    t.s.object.body = Body::None;
    t.s.object.position.raHours = 3;
    ComputeSolarSystemObject(t.app.state);
    EXPECT_EQ(t.s.object.position.raHours, 3);
}

}  // namespace
}  // namespace nocta::testing
