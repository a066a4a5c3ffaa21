// Precise positions through the program: a found record, a body, Save Matches and the change
// of mode, against the kernel's own places for the same instant and place.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "actions/best_of.h"
#include "actions/catalog_record.h"
#include "actions/main_window_actions.h"
#include "actions/precise_setting.h"
#include "actions/solar_system_list.h"
#include "kernel/horizon.h"
#include "kernel/precise_place.h"
#include "search_fixture.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/main_window_model.h"
#include "state/observer_place.h"
#include "state/precise_positions.h"
#include "state/rise_set.h"
#include "state/script_run.h"
#include "state/transforms.h"

namespace nocta::testing {
namespace {

constexpr double kRadPerDeg = 3.14159265358979323846 / 180;

double ArcsecBetween(double ra1, double dec1, double ra2, double dec2) {
    double a = std::sin(dec1 * kRadPerDeg) * std::sin(dec2 * kRadPerDeg) +
               std::cos(dec1 * kRadPerDeg) * std::cos(dec2 * kRadPerDeg) * std::cos((ra1 - ra2) * 15 * kRadPerDeg);
    return std::acos(std::min(1.0, a)) / kRadPerDeg * 3600;
}

struct PreciseModeTest : SearchFixture {
    void SetUp() override {
        SearchFixture::SetUp();
        s.script.active = true;  // no message box at the end of a search
        // Vega and a star just south of the equator near 0 h, both J2000.
        WriteCatalog({Record({"Vega", "Alp Lyr"}, 18.6156, 38.7837), Record({"Edge", "Test"}, 23.9995, -0.2),
                      Record({"Old", "B1950"}, 18.5874, 38.7361, " 5.00", "1950")});
    }
    PreciseFrame Frame() const { return PreciseFrameOf(s.clock.julianDate, PreciseSiteOf(s)); }
    double Ra() const { return PositionRaHours(s); }
    double Dec() const { return PositionDecDegrees(s); }
};

TEST_F(PreciseModeTest, AFoundRecordIsItsApparentPlaceOfDateAndTheClassicPlaceComesBack) {
    ASSERT_TRUE(StartSearch(app, "Vega", ""));
    const Equatorial classic = s.object.position;
    const double classicAltitude = s.object.apparentAltitude;

    SetPrecisePositions(app.state, app.mainWindow, true);
    ApparentPlace expected = StarPlace(Frame(), 18.6156, 38.7837);
    EXPECT_LT(ArcsecBetween(Ra(), Dec(), expected.raHours, expected.decDegrees), 1e-6);
    PreciseHorizontal h = HorizontalOfPlace(Frame(), expected);
    EXPECT_NEAR(s.object.apparentAltitude, h.apparentAltitude, 1e-9);
    EXPECT_NEAR(s.object.trueAltitude, h.trueAltitude, 1e-9);
    EXPECT_NEAR(s.object.azimuth, h.azimuth, 1e-9);
    // Nutation and aberration move it by tens of arcseconds from the classic place.
    double classicRa = classic.raHours + classic.raMinutes / 60;
    EXPECT_GT(ArcsecBetween(Ra(), Dec(), classicRa, DeclinationFromDegrees(classic)), 5);
    EXPECT_EQ(app.mainWindow.caption.find("Precise") != std::string::npos, true);

    // A later refresh of the same object stays on the same place (no second aberration).
    PrecessCurrentObject(s);
    EXPECT_LT(ArcsecBetween(Ra(), Dec(), expected.raHours, expected.decDegrees), 1e-6);

    SetPrecisePositions(app.state, app.mainWindow, false);
    EXPECT_EQ(s.object.position.raHours, classic.raHours);
    EXPECT_NEAR(s.object.position.raMinutes, classic.raMinutes, 1e-9);
    EXPECT_EQ(s.object.position.decDegrees, classic.decDegrees);
    EXPECT_NEAR(s.object.position.decMinutes, classic.decMinutes, 1e-9);
    EXPECT_NEAR(s.object.apparentAltitude, classicAltitude, 1e-7);
    EXPECT_EQ(app.mainWindow.caption.find("Precise"), std::string::npos);
}

TEST_F(PreciseModeTest, RecordsOfOtherEpochsAndNearTheSeamsKeepTheirPlace) {
    SetPrecisePositions(app.state, app.mainWindow, true);
    // The B1950 record is Vega's place precessed back: the same star.
    ASSERT_TRUE(StartSearch(app, "Old", ""));
    ApparentPlace vega = StarPlace(Frame(), 18.6156, 38.7837);
    EXPECT_LT(ArcsecBetween(Ra(), Dec(), vega.raHours, vega.decDegrees), 60);
    ASSERT_TRUE(StartSearch(app, "Edge", ""));
    ApparentPlace edge = StarPlace(Frame(), 23.9995, -0.2);
    // The loader reads a record's fields to a few milliarcseconds.
    EXPECT_LT(ArcsecBetween(Ra(), Dec(), edge.raHours, edge.decDegrees), 0.01);
    EXPECT_GE(s.object.position.raHours, 0);
    EXPECT_LT(s.object.position.raHours, 24);
    EXPECT_EQ(s.object.position.decSign, edge.decDegrees < 0 && edge.decDegrees > -1 ? -1 : 1);
    EXPECT_EQ(s.object.decText[0], '-');
}

TEST_F(PreciseModeTest, BodiesFollowTheKernelsTopocentricPlaceThroughTheirInterpolation) {
    SetPrecisePositions(app.state, app.mainWindow, true);
    for (Body body : {Body::Sun, Body::Moon, Body::Mercury, Body::Saturn, Body::Pluto}) {
        OnBodyChosen(app, body);
        ApparentPlace direct = BodyPlace(Frame(), body);
        EXPECT_LT(ArcsecBetween(Ra(), Dec(), direct.raHours, direct.decDegrees), 0.005) << BodyNumber(body);
        if (body == Body::Moon)
            EXPECT_NEAR(s.object.moonDistanceKm, direct.distanceAu * 149597870.7, 1.0);
        else
            EXPECT_NEAR(s.object.planetDistanceAu, direct.distanceAu, 1e-8);
    }
}

TEST_F(PreciseModeTest, SaveMatchesWritesThePreciseAltitudesAndPlaces) {
    ASSERT_TRUE(StartSearch(app, "*", ""));
    OnSaveMatches(app);
    const std::string classic = MatchesText();
    SetPrecisePositions(app.state, app.mainWindow, true);
    ASSERT_TRUE(StartSearch(app, "*", ""));
    OnSaveMatches(app);
    const std::string precise = MatchesText();
    EXPECT_NE(precise, classic);
    // Vega's line says the precise place, to the tenth of a minute it is written with.
    ApparentPlace vega = StarPlace(Frame(), 18.6156, 38.7837);
    double minutes = (vega.raHours - std::floor(vega.raHours)) * 60;
    char ra[32];
    std::snprintf(ra, sizeof ra, "R.A. = %02dh %04.1fm", static_cast<int>(vega.raHours), minutes);
    EXPECT_NE(precise.find(ra), std::string::npos) << ra << "\n" << precise;
}

TEST_F(PreciseModeTest, RiseAndSetTextsAreThePreciseEvents) {
    SetPrecisePositions(app.state, app.mainWindow, true);
    ASSERT_TRUE(StartSearch(app, "Vega", ""));
    ComputeRiseTransitSet(app.state);
    PreciseRiseSet next = PreciseRiseTransitSet(s.clock.julianDate, PreciseSiteOf(s), Body::None, 18.6156, 38.7837);
    ASSERT_TRUE(next.set && next.rise);
    // Vega is up at 22:00 in December at 50 N: its coming set, in local clock time.
    ASSERT_GE(s.object.apparentAltitude, 0);
    EXPECT_EQ(s.object.setPrefix, "Sets At = ");
    double local =
        NumericValue(s.clock.hourText) + NumericValue(s.clock.minuteText) / 60 + (*next.set - s.clock.julianDate) * 24;
    while (local >= 24) local -= 24;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(local),
                  static_cast<int>((local - std::floor(local)) * 60));
    EXPECT_EQ(s.object.setText.substr(0, 5), text);
}

TEST_F(PreciseModeTest, AnAddedObjectIsWrittenAtItsJ2000PlaceNotItsPlaceOfDate) {
    SetPrecisePositions(app.state, app.mainWindow, true);
    ASSERT_TRUE(StartSearch(app, "Vega", ""));
    const Equatorial shown = s.object.position;
    s.object.name1 = "Vega again";
    ASSERT_TRUE(AppendCurrentObject(app));
    std::string catalog = Catalog();
    std::string last = catalog.substr(catalog.rfind("Vega again"));
    EXPECT_NE(last.find("18.6156"), std::string::npos) << last;
    EXPECT_NE(last.find("38.7837"), std::string::npos) << last;
    // The window goes on showing the place of date.
    EXPECT_EQ(s.object.position.raHours, shown.raHours);
    EXPECT_EQ(s.object.position.raMinutes, shown.raMinutes);
    EXPECT_EQ(s.object.position.decMinutes, shown.decMinutes);
}

TEST_F(PreciseModeTest, AnObservedAltitudeAndAzimuthBecomeThePlaceOfDateThere) {
    SetPrecisePositions(app.state, app.mainWindow, true);
    s.object.source = ObjectSource::Found;
    AltAzToRaDec(s, {.altitudeDegrees = 45, .altitudeMinutes = 0, .azimuthDegrees = 135, .azimuthMinutes = 30});
    // Refraction taken off the apparent 45°, then the place whose altitude and azimuth those are.
    EXPECT_NEAR(s.object.apparentAltitude, 45, 1e-12);
    EXPECT_NEAR(s.object.trueAltitude, 45 - RefractionOfApparentAltitude(45.0) / 60, 1e-12);
    ApparentPlace place{Ra(), Dec(), 0, 0};
    PreciseHorizontal h = HorizontalOfPlace(Frame(), place);
    EXPECT_NEAR(h.azimuth, 135.5, 1e-6);
    EXPECT_NEAR(h.trueAltitude, s.object.trueAltitude, 1e-6);
    // It stays there at the next precession (taken as of date, not as a mean place).
    PrecessCurrentObject(s);
    EXPECT_NEAR(HorizontalOfPlace(Frame(), {Ra(), Dec(), 0, 0}).azimuth, 135.5, 1e-6);
}

// Quito (0 13' S, 78 31' W) at 2,850 m: the Moon seen from 2.85 km up along the vertical, as
// ERFA puts the site (WGS84, eraGd2gc) and turns the Earth (eraGst06a), a parallax change of
// over half a second of arc; the classic mode leaves the height out.
TEST_F(PreciseModeTest, TheObserversHeightMovesTheMoonByItsParallaxAndNothingInClassicMode) {
    s.script.active = false;  // a script's end would stop the refreshes; no search here asks anything
    SetObserverLatitude(s.observer, 0, 13, true);
    SetObserverLongitude(s.observer, 78, 31, false);
    struct Numbers {
        double ra, dec, altitude, azimuth, km;
    };
    struct Shown {
        Numbers numbers;
        std::vector<ControlModel> labels;
    };
    // The Moon chosen and the window refreshed at the fixture's instant.
    auto moon = [this] {
        OnBodyChosen(app, Body::Moon);
        RefreshAll(app);
        return Shown{{Ra(), Dec(), s.object.apparentAltitude, s.object.azimuth, s.object.moonDistanceKm},
                     {f.name2Label, f.rightAscensionLabel, f.declinationLabel, f.altitudeLabel, f.azimuthLabel,
                      f.riseLabel, f.transitLabel, f.setLabel}};
    };

    const Shown classicLow = moon();
    s.observer.heightMetres = 2850;
    const Shown classicHigh = moon();
    EXPECT_EQ(classicHigh.labels, classicLow.labels);
    EXPECT_EQ(std::memcmp(&classicHigh.numbers, &classicLow.numbers, sizeof(Numbers)), 0);

    SetPrecisePositions(app.state, app.mainWindow, true);
    s.observer.heightMetres = 0;
    const Numbers low = moon().numbers;
    const PreciseFrame frame = Frame();
    s.observer.heightMetres = 2850;
    const Numbers high = moon().numbers;  // the same instant: the frame must follow the height

    // ERFA's site on the ellipsoid at both heights, turned to the true equator of date.
    double atZero[3], up[3];
    const double east = -s.observer.longitude, latitude = s.observer.latitude;
    ASSERT_EQ(eraGd2gc(ERFA_WGS84, east, latitude, 0, atZero), 0);
    ASSERT_EQ(eraGd2gc(ERFA_WGS84, east, latitude, 2850, up), 0);
    const double gast = eraGst06a(frame.ut1Jd, 0, frame.ttJd, 0);
    const double moved[3] = {up[0] - atZero[0], up[1] - atZero[1], up[2] - atZero[2]};  // metres
    double ofDate[3] = {moved[0] * std::cos(gast) - moved[1] * std::sin(gast),
                        moved[0] * std::sin(gast) + moved[1] * std::cos(gast), moved[2]};
    double fromLow[3], fromHigh[3];
    eraS2p(low.ra * 15 * kRadPerDeg, low.dec * kRadPerDeg, low.km * 1000, fromLow);
    eraPmp(fromLow, ofDate, fromHigh);
    double ra = 0, dec = 0;
    eraC2s(fromHigh, &ra, &dec);
    const double expectedRa = eraAnp(ra) / kRadPerDeg / 15, expectedDec = dec / kRadPerDeg;

    const double shift = ArcsecBetween(low.ra, low.dec, high.ra, high.dec);
    EXPECT_GT(shift, 0.5);
    EXPECT_LT(shift, 1.6);  // 2.85 km at the Moon's distance, at most
    EXPECT_LT(ArcsecBetween(high.ra, high.dec, expectedRa, expectedDec), 0.01) << "moved " << shift << "\"";
    // Seen from higher up the Moon stands lower by that parallax change (the refraction barely changes).
    EXPECT_NEAR((low.altitude - high.altitude) * 3600, shift, 0.05);
}

}  // namespace
}  // namespace nocta::testing
