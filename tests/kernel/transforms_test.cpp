// Precession, horizontal coordinates with refraction, the way back from an
// observed altitude and azimuth, and the compass point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kernel/angles.h"
#include "kernel/horizon.h"
#include "kernel/text_numbers.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/observer.h"
#include "state/program_state.h"
#include "state/transforms.h"
#include "support/positions.h"

namespace nocta {
namespace {

constexpr double kDegPerRad = nocta::kDegreesPerRadian;

using testing::DecOf;
using testing::RaOf;
using testing::SetRaDec;

ProgramState Observer(double latitudeDegrees, double siderealTime) {
    ProgramState s;
    s.object.source = ObjectSource::Record;
    s.observer.latitude = latitudeDegrees / kDegPerRad;
    s.clock.siderealTime = siderealTime;
    return s;
}

TEST(ComputeAltAz, OnTheMeridianAndOneHourWest) {
    // South of the zenith on the meridian: azimuth 180; north of it: 0.
    ProgramState s = Observer(40, 6);
    SetRaDec(s, 6, 10);
    ComputeAltAz(s);
    EXPECT_NEAR(s.object.azimuth, 180, 1e-5);
    double trueAltitude = s.object.apparentAltitude - s.object.refraction / 60;
    EXPECT_NEAR(trueAltitude, 60, 1e-6);

    s = Observer(40, 6);
    SetRaDec(s, 6, 70);
    ComputeAltAz(s);
    EXPECT_NEAR(s.object.azimuth, 0, 1e-5);
    EXPECT_NEAR(s.object.apparentAltitude - s.object.refraction / 60, 60, 1e-6);

    // One hour west of the meridian: azimuth above 180; one hour east: below.
    s = Observer(40, 7);
    SetRaDec(s, 6, 10);
    ComputeAltAz(s);
    EXPECT_GT(s.object.azimuth, 180);
    EXPECT_LT(s.object.azimuth, 270);
    EXPECT_NEAR(s.object.apparentAltitude - s.object.refraction / 60, 57.1738867, 1e-5);  // erfa.hd2ae
    double west = s.object.azimuth;
    s = Observer(40, 5);
    SetRaDec(s, 6, 10);
    ComputeAltAz(s);
    EXPECT_NEAR(s.object.azimuth, 360 - west, 1e-5);
}

TEST(ComputeAltAz, StoresTheHorizontalPositionAndItsParts) {
    // Latitude 51.5, RA 18.6 h, Dec 38.8, sidereal time 20.1 h: true altitude
    // 69.8185477, azimuth 239.8230479 (erfa.hd2ae); refraction 1.02 / tan(h +
    // 10.3 / (h + 5.11)) = 0.3721' on top.
    ProgramState s = Observer(51.5, 20.1);
    SetRaDec(s, 18.6, 38.8);
    ComputeAltAz(s);
    EXPECT_NEAR(s.object.refraction, 0.3721, 1e-4);
    EXPECT_NEAR(s.object.apparentAltitude, 69.8185477 + 0.3721 / 60, 1e-5);
    EXPECT_NEAR(s.object.trueAltitude, 69.8185477, 1e-5);
    EXPECT_EQ(s.object.trueAltitude + s.object.refraction / 60, s.object.apparentAltitude);
    EXPECT_NEAR(s.object.azimuth, 239.8230479, 1e-5);
    EXPECT_NEAR(s.object.azimuthMinutes, 49.382874, 1e-3);
    EXPECT_EQ(s.object.altitudeText, " 69");
    EXPECT_EQ(s.object.altitudeMinutesText, " 49");
}

TEST(ComputeAltAz, ObserverAtAPole) {
    // 90 deg with the program's constants gives a colatitude of exactly 0.
    for (double lat : {90.0, -90.0}) {
        ProgramState s = Observer(lat, 3);
        SetRaDec(s, 7, lat > 0 ? 30 : -30);
        ComputeAltAz(s);
        EXPECT_NEAR(s.object.apparentAltitude - s.object.refraction / 60, 30, 1e-6) << lat;
        EXPECT_TRUE(std::isfinite(s.object.azimuth)) << lat;
        EXPECT_TRUE(std::isfinite(s.object.azimuthMinutes)) << lat;
    }
}

TEST(ComputeAltAz, DeclinationJustSouthOfTheEquator) {
    // -0 deg 20 min: whole degrees 0, sign marker -1, used as -1/3 degree.
    ProgramState s = Observer(45, 12);
    s.object.position.raHours = 12, s.object.position.raMinutes = 0, s.object.position.decDegrees = 0,
    s.object.position.decMinutes = 20, s.object.position.decSign = -1;
    ComputeAltAz(s);
    EXPECT_NEAR(s.object.apparentAltitude - s.object.refraction / 60, 45 - 1.0 / 3, 1e-6);
}

TEST(ComputeAltAz, AltitudeTexts) {
    // Latitude 0: on the meridian the true altitude is 90 - dec, at the
    // antimeridian (12 h away) it is dec - 90.
    struct Case {
        double ra, dec;
        const char* text;
        const char* minutesText;
        bool refracted;
    };
    const std::vector<Case> cases = {
        {12, 90 - (45.5 / 60), "-0", " 45", false},      // -0 deg 45.5': below the cut-off
        {12, 90 - (1 + 30.5 / 60), "-1", " 30", false},  // -1 deg 30.5'
        {0, 44.5, " 45", " 30", true},                   // 45 deg 30' plus about 1' of refraction
    };
    for (const Case& c : cases) {
        ProgramState s = Observer(0, 0);
        SetRaDec(s, c.ra, c.dec);
        ComputeAltAz(s);
        EXPECT_EQ(s.object.refraction > 0, c.refracted) << c.text;
        EXPECT_EQ(s.object.altitudeText, c.text);
        EXPECT_EQ(s.object.altitudeMinutesText, c.minutesText) << c.text;
        EXPECT_GE(s.object.altitudeMinutes, 0);
    }
}

TEST(Refraction, CutOffsAndHorizonValues) {
    ProgramState s;
    s.object.trueAltitude = -0.6;
    s.object.refraction = 99;
    RefractionOfTrueAltitude(s);
    EXPECT_EQ(s.object.refraction, 0);
    s.object.trueAltitude = -0.57;
    RefractionOfTrueAltitude(s);
    EXPECT_GT(s.object.refraction, 30);
    s.object.trueAltitude = 0;
    RefractionOfTrueAltitude(s);
    EXPECT_NEAR(s.object.refraction, 28.98, 0.01);  // 1.02 / tan(10.3/5.11 deg)

    s.object.apparentAltitude = -0.01;
    s.object.refraction = 99;
    RefractionOfApparentAltitude(s);
    EXPECT_EQ(s.object.refraction, 0);
    s.object.apparentAltitude = 0;
    RefractionOfApparentAltitude(s);
    EXPECT_NEAR(s.object.refraction, 34.5, 0.1);  // the familiar half degree at the horizon
    s.object.apparentAltitude = 45;
    RefractionOfApparentAltitude(s);
    EXPECT_NEAR(s.object.refraction, 0.99, 0.02);  // about one arcminute at 45 deg
}

TEST(Refraction, TheTwoFormulasUndoEachOther) {
    for (double h : {0.0, 0.5, 2.0, 5.0, 10.0, 20.0, 45.0, 70.0}) {
        ProgramState s;
        s.object.trueAltitude = h;
        RefractionOfTrueAltitude(s);
        double apparent = h + s.object.refraction / 60;
        double forward = s.object.refraction;
        s.object.apparentAltitude = apparent;
        RefractionOfApparentAltitude(s);
        EXPECT_NEAR(s.object.refraction, forward, 0.1) << h;
    }
}

TEST(AltAzToRaDec, HorizonEntryIsHalfAnArcminuteUp) {
    ProgramState s = Observer(40, 10);
    AltAzToRaDec(s, {.altitudeDegrees = 0, .altitudeMinutes = 0, .azimuthDegrees = 90, .azimuthMinutes = 0});
    ProgramState refraction;
    refraction.object.apparentAltitude = 1.0 / 120;
    RefractionOfApparentAltitude(refraction);
    EXPECT_DOUBLE_EQ(s.object.refraction, refraction.object.refraction);
    EXPECT_DOUBLE_EQ(s.object.trueAltitude, 1.0 / 120 - refraction.object.refraction / 60);
    EXPECT_EQ(s.object.apparentAltitude, 0);  // what was observed stays what was observed
}

TEST(AltAzToRaDec, RoundTripThroughComputeAltAz) {
    struct Case {
        double lat, ra, dec, st;
    };
    for (const Case& c : std::vector<Case>{{40, 5.5, 20, 3},
                                           {40, 5.5, 20, 8},
                                           {-33.9, 6.4, -52.7, 3.2},
                                           {-33.9, 20, -10, 18},
                                           {51.5, 18.6, 38.8, 21},
                                           {10, 0.2, -0.3, 23.5},
                                           {-60, 12, -80, 2}}) {
        ProgramState s = Observer(c.lat, c.st);
        SetRaDec(s, c.ra, c.dec);
        ComputeAltAz(s);
        ASSERT_GT(s.object.apparentAltitude, 5);
        ProgramState back = Observer(c.lat, c.st);
        const double altitude = std::floor(s.object.apparentAltitude), azimuth = std::floor(s.object.azimuth);
        AltAzToRaDec(
            back, {altitude, (s.object.apparentAltitude - altitude) * 60, azimuth, (s.object.azimuth - azimuth) * 60});
        EXPECT_NEAR(back.object.trueAltitude, s.object.trueAltitude, 0.2 / 60);
        double decBack = back.object.position.decDegrees +
                         (back.object.position.decDegrees < 0 || back.object.decText[0] == '-' ? -1 : 1) *
                             back.object.position.decMinutes / 60;
        double raError = std::remainder(RaOf(back) - c.ra, 24) * 15 * std::cos(c.dec / kDegPerRad);
        // The two refraction formulas differ by a few hundredths of an arcminute.
        EXPECT_NEAR(decBack, c.dec, 0.2 / 60) << c.lat << " " << c.ra;
        EXPECT_NEAR(raError, 0, 0.2 / 60) << c.lat << " " << c.ra;
        EXPECT_GE(back.object.position.raHours, 0);
        EXPECT_LT(back.object.position.raHours, 24);
    }
}

TEST(AltAzToRaDec, DeclinationTextJustSouthOfTheEquator) {
    // On the meridian to the south, at 50 deg 10' for latitude 40: declination -0 deg 10'.
    ProgramState s = Observer(40, 6);
    double apparent = 50 - 1.0 / 6;
    ProgramState r;
    r.object.trueAltitude = apparent;
    RefractionOfTrueAltitude(r);
    apparent += r.object.refraction / 60;
    AltAzToRaDec(s, {std::floor(apparent), (apparent - std::floor(apparent)) * 60, 180, 0});
    EXPECT_EQ(s.object.position.decDegrees, 0);
    EXPECT_FALSE(std::signbit(s.object.position.decDegrees));
    EXPECT_EQ(s.object.decText, "-0");
    EXPECT_NEAR(s.object.position.decMinutes, 10, 0.05);
}

TEST(AltAzToRaDec, CelestialPolesStayFinite) {
    // Entries at the poles, where rounding pushes the sines to their bounds.
    struct Case {
        double lat, alt, az;
    };
    for (const Case& c :
         std::vector<Case>{{-90, 90, 0}, {-90, 90, 180}, {90, 90, 0}, {-30, 30, 180}, {-45, 45, 180}, {0, 0, 180}}) {
        ProgramState s = Observer(c.lat, 5);
        AltAzToRaDec(s, {c.alt, 0, c.az, 0});
        EXPECT_TRUE(std::isfinite(s.object.position.decMinutes) && std::isfinite(s.object.position.raMinutes))
            << c.lat << " " << c.az;
        EXPECT_LE(std::fabs(s.object.position.decDegrees), 90);
        EXPECT_GE(s.object.position.raHours, 0);
        EXPECT_LT(s.object.position.raHours, 24);
    }
}

TEST(Precession, NothingToDo) {
    ProgramState s;
    s.object.source = ObjectSource::Record;
    s.object.position.raHours = 3, s.object.position.raMinutes = 61.5, s.object.position.decDegrees = -10,
    s.object.position.decMinutes = 70, s.object.decText = "kept";
    s.object.precessFromEpoch = s.object.precessToEpoch = 2025;
    PrecessCurrentObject(s);
    EXPECT_EQ(s.object.position.raMinutes, 61.5);
    EXPECT_EQ(s.object.position.decMinutes, 70);
    EXPECT_EQ(s.object.decText, "kept");
    s.object.source = ObjectSource::None;
    s.object.precessToEpoch = 2100;
    PrecessCurrentObject(s);
    EXPECT_EQ(s.object.position.raMinutes, 61.5);
}

TEST(Precession, FoldsOverThePoleAndBackIntoTheDay) {
    // Near +90 deg at 0 h the declination grows past the pole and folds back.
    ProgramState s;
    s.object.source = ObjectSource::Record;
    SetRaDec(s, 0, 89.99);
    s.object.precessFromEpoch = 2000, s.object.precessToEpoch = 2100;
    PrecessCurrentObject(s);
    EXPECT_EQ(s.object.position.decDegrees, 89);
    EXPECT_LT(DecOf(s), 90);
    EXPECT_NEAR(DecOf(s), 180 - (89.99 + 2004.0 / 3600), 0.01);

    // Just past 0 h, precessed to an earlier epoch: lands just before 24 h.
    s = ProgramState();
    s.object.source = ObjectSource::Record;
    SetRaDec(s, 0.01, 0);
    s.object.precessFromEpoch = 2000, s.object.precessToEpoch = 1950;
    PrecessCurrentObject(s);
    EXPECT_EQ(s.object.position.raHours, 23);
    EXPECT_NEAR(RaOf(s), 24 + 0.01 - 50 * 46.1 / 15 / 3600, 0.001);
    EXPECT_GE(s.object.position.raMinutes, 0);
    EXPECT_LT(s.object.position.raMinutes, 60);
}

TEST(Precession, SignMarkerAndTextJustSouthOfTheEquator) {
    // At 12 h the declination decreases with time: +0 deg 5' becomes negative.
    ProgramState s;
    s.object.source = ObjectSource::Record;
    SetRaDec(s, 12, 5.0 / 60);
    s.object.precessFromEpoch = 2000, s.object.precessToEpoch = 2020;
    PrecessCurrentObject(s);
    EXPECT_EQ(s.object.position.decDegrees, 0);
    EXPECT_FALSE(std::signbit(s.object.position.decDegrees));
    EXPECT_EQ(s.object.position.decSign, -1);
    EXPECT_EQ(s.object.decText, "-0");
    EXPECT_NEAR(DecOf(s), 5.0 / 60 - 20 * 20.04 / 3600, 1e-3);

    SetRaDec(s, 6, -25.5);
    s.object.precessFromEpoch = 2000, s.object.precessToEpoch = 2001;
    PrecessCurrentObject(s);
    EXPECT_EQ(s.object.position.decSign, 1);
    EXPECT_EQ(s.object.decText, "-25");
}

// The altitude a GoTo needs, read from the number, agrees with the whole degrees
// the window shows ("-0" for -0.x°) at each side of 0 and 1 degree.
TEST(UpAtLeastOneWholeDegree, MatchesTheShownWholeDegrees) {
    struct Case {
        double altitude;
        bool up;
    };
    const std::vector<Case> cases = {
        {-12, false},       {-1, false}, {-0.999, false},   {-0.5, false}, {-0.0, false}, {0, false}, {0.5, false},
        {0.9999999, false}, {1, true},   {1.0000001, true}, {1.999, true}, {45, true},    {90, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpAtLeastOneWholeDegree(c.altitude), c.up) << c.altitude;
        ProgramState s;
        StoreAltAz(s, c.altitude, c.altitude, 0, 180);
        EXPECT_EQ(NumericValue(s.object.altitudeText) >= 1, c.up)
            << c.altitude << " shown as " << s.object.altitudeText;
    }
    EXPECT_FALSE(UpAtLeastOneWholeDegree(std::nan("")));
}

// Minutes that would show as 60 carry into the degrees; the azimuth before the
// carry comes back for the compass point.
TEST(CarryAzimuthMinutes, Table) {
    struct Case {
        double azimuth, minutes;
        double carriedAzimuth, carriedMinutes;
    };
    const std::vector<Case> cases = {
        {123 + 59.4 / 60, 59.4, 123 + 59.4 / 60, 59.4},  // shows as 59': unchanged
        {123 + 59.5 / 60, 59.5, 124 + 59.5 / 60, 0},     // the fraction stays with the degree added
        {14 + 59.7 / 60, 59.7, 15 + 59.7 / 60, 0},
        {359 + 59.7 / 60, 59.7, 59.7 / 60, 0},  // a full circle is 0
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CurrentObject o;
        o.azimuth = c.azimuth;
        o.azimuthMinutes = c.minutes;
        EXPECT_EQ(CarryAzimuthMinutes(o), c.azimuth);
        EXPECT_NEAR(o.azimuth, c.carriedAzimuth, 1e-9) << c.azimuth;
        EXPECT_EQ(o.azimuthMinutes, c.carriedMinutes) << c.azimuth;
    }
}

TEST(CompassPoint, Table) {
    struct Case {
        double azimuth;
        const char* altitudeText;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, " 10", "(N)"},      {14.999, " 10", "(N)"},  {15, " 10", "(NNE)"}, {29.9, " 0", "(NNE)"},
        {30, " 5", "(NE)"},     {74.9, " 5", "(ENE)"},   {90, " 5", "(E)"},    {105, " 5", "(ESE)"},
        {149.9, " 5", "(SE)"},  {150, " 5", "(SSE)"},    {180, " 5", "(S)"},   {195, " 5", "(SSW)"},
        {239.99, " 5", "(SW)"}, {250, " 5", "(WSW)"},    {270, " 5", "(W)"},   {299, " 5", "(WNW)"},
        {300, " 5", "(NW)"},    {344.99, " 5", "(NNW)"}, {345, " 5", "(N)"},   {359.99, " 5", "(N)"},
        {180, "-5", " "},       {90, "-0", " "},         {90, "-12", " "},
    };
    for (const Case& c : cases) EXPECT_EQ(CompassPoint(c.azimuth, c.altitudeText), c.text) << c.azimuth;
}

}  // namespace
}  // namespace nocta
