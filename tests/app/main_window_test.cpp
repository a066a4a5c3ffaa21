#include <gtest/gtest.h>

#include "actions/main_window_actions.h"
#include "app/startup.h"
#include "kernel/body.h"
#include "kernel/scope_protocol.h"
#include "state/clock_state.h"
#include "state/controls.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/script_run.h"
#include "state/search_state.h"
#include "state/solar_scratch.h"
#include "state/telescope_settings.h"
#include "support/fake_platform.h"
#include "views/main_window.h"

namespace nocta {
namespace {

constexpr Colour kBack = 192, kFore = 65535;

struct MainWindow : ::testing::Test {
    testing::TestApp t;
    MainWindowModel& f = t.app.mainWindow;
    void SetUp() override { InitialiseMainWindow(f); }
    void CatalogObject() {
        t.s.object.source = ObjectSource::Record;
        t.s.object.body = Body::None;
        t.s.object.name1 = "M 31";
        t.s.object.name2 = "NGC 224";
        t.s.object.name3 = "Andromeda Gx";
        t.s.object.name4 = "galaxy";
        t.s.object.name5 = "Andromeda";
        t.s.object.magnitudeText = "3.44";
        t.s.object.position.raHours = 0;
        t.s.object.position.raMinutes = 44.1;
        t.s.object.position.decDegrees = 41;
        t.s.object.position.decMinutes = 22.3;
        t.s.clock.epochOfDate = 2027;
    }
};

TEST_F(MainWindow, NoObjectBlanksObjectFieldsAndHidesObjectButtons) {
    RefreshAll(t.app);
    for (const ControlModel* label : {&f.name2Label, &f.name3Label, &f.name4Label, &f.name5Label, &f.magnitudeLabel,
                                      &f.rightAscensionLabel, &f.declinationLabel, &f.altitudeLabel, &f.azimuthLabel}) {
        EXPECT_EQ(label->foreColour, kBack) << label->caption;
        EXPECT_EQ(label->tooltip, "") << label->caption;
    }
    for (const ControlModel* button : {&f.goToButton, &f.skyChartButton, &f.addObjectButton, &f.nextMatchButton,
                                       &f.previousMatchButton, &f.saveMatchesButton}) {
        EXPECT_FALSE(button->visible) << button->caption;
        EXPECT_FALSE(button->enabled) << button->caption;
    }
    EXPECT_EQ(f.name1Label.caption, "Name= ");
    EXPECT_EQ(f.name1Label.tooltip, "");
    EXPECT_TRUE(f.visible);
}

TEST_F(MainWindow, CatalogObjectCaptionsAndTooltips) {
    CatalogObject();
    ShowMagnitude(t.app);
    ShowName1(t.app);
    ShowName2(t.app);
    ShowName3(t.app);
    ShowName4(t.app);
    ShowName5(t.app);
    ShowRightAscension(t.app);
    ShowDeclination(t.app);
    EXPECT_EQ(f.name1Label.caption, "Name= M 31");
    EXPECT_EQ(f.name2Label.caption, "Name2 = NGC 224");
    EXPECT_EQ(f.name3Label.caption, "Name3 = Andromeda Gx");
    EXPECT_EQ(f.name4Label.caption, "Name4 = galaxy");
    EXPECT_EQ(f.name5Label.caption, "Name5 = Andromeda");
    EXPECT_EQ(f.magnitudeLabel.caption, "Mag = 3.44");
    EXPECT_EQ(f.rightAscensionLabel.caption, " 2027R.A. =  0h 44.1m");
    EXPECT_EQ(f.declinationLabel.caption, "Dec =  41° 22.3'");
    for (const ControlModel* label : {&f.name1Label, &f.name2Label, &f.name3Label, &f.name4Label, &f.name5Label}) {
        EXPECT_EQ(label->tooltip, "Double-Click to place this name on Clipboard");
        EXPECT_EQ(label->foreColour, kFore);
    }
    t.s.object.magnitudeText = "99";
    ShowMagnitude(t.app);
    EXPECT_EQ(f.magnitudeLabel.caption, "Mag = Unspecified");
}

TEST_F(MainWindow, LongNameCatalogShowsTheNameAcrossTwoFields) {
    CatalogObject();
    t.s.search.longNameDisplay = true;
    t.s.object.name1 = "Comet C/2023";
    t.s.object.name2 = " A3 Tsuchins";
    ShowName1(t.app);
    ShowName2(t.app);
    EXPECT_EQ(f.name1Label.caption, "Long Name= ");
    EXPECT_EQ(f.name2Label.caption, "Comet C/2023 A3 Tsuchins");
}

TEST_F(MainWindow, CoordinateCaptionsCarrySixtyMinutes) {
    CatalogObject();
    struct Case {
        double raH, raM, decD, decM;
        int16_t sign;
        const char* ra;
        const char* dec;
    } cases[] = {
        {17, 59.99999, 0, 12.5, -1, " 2027R.A. =  18h 00.0m", "Dec = - 0° 12.5'"},
        {23, 59.97, -12, 59.96, 1, " 2027R.A. =  0h 00.0m", "Dec = -13° 00.0'"},
        {9, 30, 0, 59.97, -1, " 2027R.A. =  9h 30.0m", "Dec = -1° 00.0'"},
        {12, 15, 89, 59.99, 1, " 2027R.A. =  12h 15.0m", "Dec =  90° 00.0'"},
    };
    for (const auto& c : cases) {
        t.s.object.position.raHours = c.raH;
        t.s.object.position.raMinutes = c.raM;
        t.s.object.position.decDegrees = c.decD;
        t.s.object.position.decMinutes = c.decM;
        t.s.object.position.decSign = c.sign;
        ShowRightAscension(t.app);
        ShowDeclination(t.app);
        EXPECT_EQ(f.rightAscensionLabel.caption, c.ra);
        EXPECT_EQ(f.declinationLabel.caption, c.dec);
    }
}

TEST_F(MainWindow, PlaceMinutesNeverShowSixty) {
    struct Case {
        double degrees, minutes;
        bool gps;
        std::string sign;
        const char* text;
    } cases[] = {
        {40, 7.33, false, "", " 40° 7.3'  N"},           {40, 59.94, false, "", " 40° 59.9'  N"},
        {40, 59.95, false, "", " 40° 59.95'  N"},        {40, 59.995, false, "", " 40° 59.995'  N"},
        {40, 59.9995, false, "", " 40° 59.9995'  N"},    {40, 59.99996, false, "", " 41° 0.0000'  N"},
        {-33, 52.123456, true, "-", " 33° 52.1235'  S"}, {0, 30, false, "-", " 0° 30.0'  S"},
    };
    for (const auto& c : cases) {
        t.s.observer.latitudeDegrees = c.degrees;
        t.s.observer.latitudeMinutes = c.minutes;
        t.s.observer.locationFromGps = c.gps;
        t.s.observer.latitudeSign = c.sign;
        ShowLatitude(t.app);
        EXPECT_EQ(f.latitudeLabel.caption, c.text);
    }
    t.s.observer.longitudeDegrees = 74;
    t.s.observer.longitudeMinutes = 0.5;
    t.s.observer.locationFromGps = false;
    ShowLongitude(t.app);
    EXPECT_EQ(f.longitudeLabel.caption, " 74° 0.5'  W");
    EXPECT_EQ(t.s.observer.longitudeHemisphere, "  W");
    t.s.observer.longitudeSign = "-";
    ShowLongitude(t.app);
    EXPECT_EQ(t.s.observer.longitudeHemisphere, "  E");
}

TEST_F(MainWindow, AzimuthRoundsUpAndButtonsFollowTheMatchList) {
    CatalogObject();
    t.s.object.altitudeText = " 30";
    t.s.object.azimuth = 123 + 59.6 / 60;
    t.s.object.azimuthMinutes = 59.6;
    t.s.search.matchCount = 3;
    t.s.search.matchCursor = 1;
    RefreshAzimuth(t.app);
    EXPECT_EQ(f.azimuthLabel.caption.rfind("Azimuth =  124° 00'  ", 0), 0u) << f.azimuthLabel.caption;
    EXPECT_EQ(f.nextMatchButton.caption, "(2) Next Match");
    EXPECT_TRUE(f.nextMatchButton.visible && f.nextMatchButton.enabled);
    EXPECT_TRUE(f.previousMatchButton.visible && f.previousMatchButton.enabled);
    EXPECT_TRUE(f.saveMatchesButton.visible);

    t.s.search.bestOfMode = true;
    RefreshAzimuth(t.app);
    EXPECT_EQ(f.nextMatchButton.caption, "(2) Next Suggestion");

    t.s.search.transientCatalog = true;
    RefreshAzimuth(t.app);
    EXPECT_TRUE(f.nextMatchButton.visible);
    EXPECT_FALSE(f.nextMatchButton.enabled);
    EXPECT_FALSE(f.previousMatchButton.visible);
    EXPECT_FALSE(f.saveMatchesButton.visible);

    t.s.search.transientCatalog = false;
    t.s.search.matchCount = 1;
    t.s.search.matchCursor = 0;
    RefreshAzimuth(t.app);
    EXPECT_FALSE(f.nextMatchButton.visible);
    EXPECT_FALSE(f.previousMatchButton.visible);

    t.s.search.catalogOpen = true;
    RefreshAzimuth(t.app);
    EXPECT_TRUE(f.nextMatchButton.visible);
    EXPECT_EQ(f.nextMatchButton.caption, "(1) Next Suggestion");
}

TEST_F(MainWindow, AzimuthJustBelowFullCircleIsNorth) {
    CatalogObject();
    t.s.object.altitudeText = " 10";
    t.s.object.azimuth = 359 + 59.7 / 60;
    t.s.object.azimuthMinutes = 59.7;
    RefreshAzimuth(t.app);
    EXPECT_EQ(f.azimuthLabel.caption.rfind("Azimuth =  0° 00'  ", 0), 0u) << f.azimuthLabel.caption;
}

// The compass point is read before the carry: 14° 59.7' shows as 15° 00' yet still (N).
TEST_F(MainWindow, AzimuthCompassPointIsOfTheAzimuthBeforeItsCarry) {
    CatalogObject();
    t.s.object.altitudeText = " 10";
    t.s.object.azimuth = 14 + 59.7 / 60;
    t.s.object.azimuthMinutes = 59.7;
    RefreshAzimuth(t.app);
    EXPECT_EQ(f.azimuthLabel.caption, "Azimuth =  15° 00'  (N)");
}

TEST_F(MainWindow, GoToOnlyInRealTimeWithTelescopeAndObjectUp) {
    CatalogObject();
    t.s.telescope.protocol = ScopeProtocol::Meade;
    t.s.telescope.comPort = 2;
    t.s.object.altitudeText = " 30";
    t.s.files.skyChartInstalled = false;
    ShowScopeType(t.app);
    EXPECT_EQ(f.scopeTypeLabel.caption, "Type= 4, Com 2");
    EXPECT_TRUE(f.goToButton.visible && f.goToButton.enabled);
    EXPECT_TRUE(f.skyChartButton.visible);
    EXPECT_FALSE(f.skyChartButton.enabled);

    t.s.clock.realTime = false;
    ShowScopeType(t.app);
    EXPECT_FALSE(f.goToButton.visible);

    t.s.clock.realTime = true;
    t.s.object.altitudeText = " 0";
    ShowScopeType(t.app);
    EXPECT_FALSE(f.goToButton.visible);

    t.s.telescope.protocol = ScopeProtocol::None;
    t.s.object.altitudeText = " 30";
    ShowScopeType(t.app);
    EXPECT_EQ(f.scopeTypeLabel.caption, "Type= 0");
    EXPECT_FALSE(f.goToButton.visible);
}

TEST_F(MainWindow, BestOfOnlyForTheFullCatalogIgnoringCase) {
    t.s.files.catalogFileName = "Full.nct";
    RefreshAll(t.app);
    EXPECT_TRUE(f.bestOfTheSkyButton.enabled);
    EXPECT_EQ(f.bestOfTheSkyButton.tooltip,
              "Click to have NOCTA suggest the best objects to view right now in a small telescope");
    t.s.files.catalogFileName = "MYCAT.NCT";
    RefreshAll(t.app);
    EXPECT_FALSE(f.bestOfTheSkyButton.enabled);
    EXPECT_EQ(f.bestOfTheSkyButton.tooltip, "This button is only valid when the default FULL catalog is used ");
    EXPECT_EQ(f.catalogLabel.caption, "mycat.nct");
}

TEST_F(MainWindow, BodySizesAndMoonTexts) {
    t.s.object.source = ObjectSource::Found;
    struct Case {
        int16_t kind;
        double distance;
        const char* size;
    } cases[] = {
        {5, 4.2, "Size= 46.9\""},
        {9, 30, "Size= 0.105''"},
        {1, 1.0, "Size= 6.73\""},
        {0, 1.0, "Size= 32.0'"},
    };
    for (const auto& c : cases) {
        t.s.object.body = static_cast<Body>(c.kind);
        t.s.object.planetDistanceAu = c.distance;
        ShowName5(t.app);
        EXPECT_EQ(f.name5Label.caption, c.size);
        EXPECT_FALSE(f.saveMatchesButton.visible);
    }
    t.s.object.body = Body::Moon;
    t.s.object.moonDistanceKm = 384401;
    t.s.object.moonDiameterArcmin = 31.1f;
    t.s.solar.moonPhaseText = "Full";
    ShowName5(t.app);
    ShowName4(t.app);
    ShowName2(t.app);
    ShowMagnitude(t.app);
    EXPECT_EQ(f.name5Label.caption, "Size= 31.1'  1.00x avg");
    EXPECT_EQ(f.name4Label.caption, "Dist = 384,401.0 km ");
    EXPECT_EQ(f.name2Label.caption, "Phase= Full");
    EXPECT_EQ(f.magnitudeLabel.caption, "");
}

TEST_F(MainWindow, ScriptModeHidesTheWindow) {
    testing::TempDir dir;  // the refresh of a script run writes its log there
    t.s.files.appDir = dir.str();
    t.s.script.active = true;
    RefreshAll(t.app);
    EXPECT_FALSE(f.visible);
}

TEST_F(MainWindow, DoubleClicksPutNamesOnTheClipboard) {
    CatalogObject();
    OnName1DoubleClicked(t.app);
    EXPECT_EQ(t.desktop.clipboard, "M 31");
    OnName2DoubleClicked(t.app);
    EXPECT_EQ(t.desktop.clipboard, "NGC 224");
    t.s.search.longNameSearch = true;
    OnName2DoubleClicked(t.app);
    EXPECT_EQ(t.desktop.clipboard, "M 31NGC 224");
    OnCatalogNameDoubleClicked(t.app);
    EXPECT_EQ(t.desktop.clipboard, "FULL.NCT");
    t.s.object.body = Body::Moon;
    t.desktop.clipboard = "kept";
    OnName1DoubleClicked(t.app);
    EXPECT_EQ(t.desktop.clipboard, "kept");
    OnName4DoubleClicked(t.app);
    EXPECT_EQ(t.desktop.clipboard, "galaxy");
}

}  // namespace
}  // namespace nocta
