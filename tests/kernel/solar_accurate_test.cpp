// The accurate theories against an independent ephemeris, and the rules of
// the stored coordinates (carries, precession to the date, 2100).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

#include "kernel/angles.h"
#include "kernel/ecliptic.h"
#include "solar_test_support.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/rise_set.h"
#include "state/solar_scratch.h"
#include "state/solar_system.h"
#include "state/transforms.h"
#include "support/fake_platform.h"

namespace nocta::testing {
namespace {

constexpr double kPi = 3.141592653589793;

struct Event {
    bool circumpolar = false;
    std::string kind;  // "always" / "never" when circumpolar
    double hours = 0;  // local clock hours
    int day = 0;       // days from the local date
};

Event ParseEvent(const std::string& text) {
    Event e;
    auto at = text.find('@');
    if (at == std::string::npos) {
        e.circumpolar = true;
        e.kind = text;
        return e;
    }
    e.hours = std::stod(text.substr(0, at));
    e.day = std::stoi(text.substr(at + 1));
    return e;
}

struct Row {
    int year, month, day, hour, minute;
    Place place;
    int body;
    double epoch, ra, dec, dist, alt;
    Event risePrev, riseNext, setPrev, setNext, transitPrev, transitNext;
};

std::vector<Row> LoadReference() {
    std::ifstream in(std::string(NOCTA_TEST_DATA_DIR) + "/ephemeris/reference.csv");
    std::vector<Row> rows;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ',')) f.push_back(cell);
        if (f.size() != 22) continue;
        Row r;
        r.year = std::stoi(f[0]);
        r.month = std::stoi(f[1]);
        r.day = std::stoi(f[2]);
        r.hour = std::stoi(f[3]);
        r.minute = std::stoi(f[4]);
        r.place = {std::stoi(f[5]), std::stod(f[6]), std::stoi(f[7]), std::stod(f[8]), std::stod(f[9])};
        r.body = std::stoi(f[10]);
        r.epoch = std::stod(f[11]);
        r.ra = std::stod(f[12]);
        r.dec = std::stod(f[13]);
        r.dist = std::stod(f[14]);
        r.alt = std::stod(f[15]);
        r.risePrev = ParseEvent(f[16]);
        r.riseNext = ParseEvent(f[17]);
        r.setPrev = ParseEvent(f[18]);
        r.setNext = ParseEvent(f[19]);
        r.transitPrev = ParseEvent(f[20]);
        r.transitNext = ParseEvent(f[21]);
        rows.push_back(r);
    }
    return rows;
}

// "hh:mm m" -> minutes of the day and the day marker as -1, 0, +1.
void ParseClock(const std::string& text, double& minutes, int& day) {
    minutes = std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
    const std::string marker = text.substr(5);
    day = marker == " -" ? -1 : marker == " +" ? 1 : 0;
}

double MinutesApart(double a, double b) {
    double d = std::fmod(a - b + 720 + 1440 * 4, 1440.0) - 720;
    return std::fabs(d);
}

double ArcminutesApart(double ra1, double dec1, double ra2, double dec2) {
    const double r = kPi / 180;
    double dra = std::fmod(std::fabs(ra1 - ra2) * 15, 360.0);
    if (dra > 180) dra = 360 - dra;
    const double x = dra * std::cos(dec2 * r);
    const double y = dec1 - dec2;
    return std::sqrt(x * x + y * y) * 60;
}

// Largest errors met, by body.
struct Worst {
    double position = 0, positionLate = 0, distance = 0, rise = 0, transit = 0, set = 0;
    int checkedTimes = 0;
};

// Compares one displayed time line with the reference event it names.
void CheckTime(const std::string& label, const std::string& text, const Event& ref, double tolerance, double& worst,
               const Row& r) {
    SCOPED_TRACE(label + " " + text + " body " + std::to_string(r.body) + " " + std::to_string(r.year) + "-" +
                 std::to_string(r.month) + "-" + std::to_string(r.day) + " " + std::to_string(r.hour) + ":" +
                 std::to_string(r.minute) + " lat " + std::to_string(r.place.latDeg));
    ASSERT_FALSE(ref.circumpolar) << "the reference has no such event: " << ref.kind;
    double minutes;
    int day;
    ParseClock(text, minutes, day);
    const double err = MinutesApart(minutes, ref.hours * 60);
    worst = std::max(worst, err);
    EXPECT_LE(err, tolerance);
    // The marker says which day; judged only where the time is clear of midnight.
    const double refMinutes = ref.hours * 60;
    if (refMinutes > tolerance && refMinutes < 1440 - tolerance) {
        EXPECT_EQ(day, ref.day);
    }
}

// Tolerances: the measured maximum of each theory over the table, with a margin
// (tests/data/ephemeris/README.md lists the measured values). Positions are
// judged apart up to 2050, the span the planets' mean elements were fitted to,
// and after it, where their linear rates drift.
constexpr int kLastFittedYear = 2050;
struct Tolerance {
    double positionArcmin, positionLateArcmin, distanceRelative, riseSetMinutes, transitMinutes;
};
const std::map<int, Tolerance> kTolerances = {
    {BodyNumber(Body::Sun), {0.5, 4.5, 4e-4, 10, 3}},      {BodyNumber(Body::Mercury), {1, 5, 3e-4, 11, 5.5}},
    {BodyNumber(Body::Venus), {0.7, 4.5, 3e-4, 10.5, 3}},  {BodyNumber(Body::Moon), {4, 6, 3e-3, 42, 9}},
    {BodyNumber(Body::Mars), {1.5, 7, 1.3e-3, 8, 2}},      {BodyNumber(Body::Jupiter), {9, 14, 1.5e-3, 6.5, 2}},
    {BodyNumber(Body::Saturn), {12, 25, 5e-3, 6.5, 2.2}},  {BodyNumber(Body::Uranus), {2.5, 14, 1.6e-3, 6, 1.5}},
    {BodyNumber(Body::Neptune), {1.5, 6, 7e-4, 5.5, 1.4}}, {BodyNumber(Body::Pluto), {1.3, 13, 1.2e-3, 5.5, 1.4}},
};

TEST(SolarAccurate, AgreesWithTheReferenceEphemeris) {
    const std::vector<Row> rows = LoadReference();
    ASSERT_GT(rows.size(), 1000u);
    std::map<int, Worst> worst;
    int skippedNearHorizon = 0;
    for (const Row& r : rows) {
        TestApp t;
        ProgramState& s = t.s;
        FillTables(s);
        SetPlace(s, r.place);
        SetLocalTime(s, r.year, r.month, r.day, r.hour, r.minute);
        ASSERT_EQ(s.clock.epochOfDate, r.epoch);
        ASSERT_TRUE(ComputeBody(s, r.body));
        WriteBodyDistanceText(s);
        s.object.source = ObjectSource::Found;
        const Tolerance& tol = kTolerances.at(r.body);
        Worst& w = worst[r.body];
        SCOPED_TRACE("body " + std::to_string(r.body) + " at " + std::to_string(r.year) + "-" +
                     std::to_string(r.month) + "-" + std::to_string(r.day));

        const double position = ArcminutesApart(RightAscension(s), Declination(s), r.ra, r.dec);
        if (r.year <= kLastFittedYear) {
            w.position = std::max(w.position, position);
            EXPECT_LE(position, tol.positionArcmin);
        } else {
            w.positionLate = std::max(w.positionLate, position);
            EXPECT_LE(position, tol.positionLateArcmin);
        }

        // The Sun's shown distance is the quick theory's, like its size; the accurate one is checked too.
        const double shown =
            r.body == BodyNumber(Body::Moon) ? s.object.moonDistanceKm / 149597870.7 : s.object.planetDistanceAu;
        double distanceErr = std::fabs(shown / r.dist - 1);
        if (r.body == BodyNumber(Body::Sun)) {
            ComputePlanetAccurate(s);
            distanceErr = std::max(distanceErr, std::fabs(s.object.planetDistanceAu / r.dist - 1));
            ComputeBody(s, r.body);
        }
        w.distance = std::max(w.distance, distanceErr);
        EXPECT_LE(distanceErr, tol.distanceRelative);

        ComputeAltAz(s);
        ComputeRiseTransitSet(t.app.state);
        EXPECT_NE(s.object.riseText, "Always Up");
        EXPECT_NE(s.object.riseText, "Never Rises");
        if (s.object.riseText == "Always Up" || s.object.riseText == "Never Rises") continue;
        CheckTime("transit", s.object.transitText,
                  s.object.transitPrefix == "NextTransit = " ? r.transitNext : r.transitPrev, tol.transitMinutes,
                  w.transit, r);
        // Up or down is judged on the body's own (approximate) altitude: close to the
        // horizon the two sides may honestly disagree about which rising is meant.
        if (std::fabs(r.alt) < 1.5) {
            ++skippedNearHorizon;
            continue;
        }
        EXPECT_EQ(s.object.risePrefix, r.alt > 0 ? "Rose At = " : "NextRise = ");
        CheckTime("rise", s.object.riseText, s.object.risePrefix == "Rose At = " ? r.risePrev : r.riseNext,
                  tol.riseSetMinutes, w.rise, r);
        CheckTime("set", s.object.setText, s.object.setPrefix == "Sets At = " ? r.setNext : r.setPrev,
                  tol.riseSetMinutes, w.set, r);
        ++w.checkedTimes;
    }
    std::cout << "body  position' to 2050, after  distance  rise(min)  transit(min)  set(min)  rows with rise/set\n";
    for (const auto& [body, w] : worst)
        std::cout << body << "  " << w.position << "  " << w.positionLate << "  " << w.distance << "  " << w.rise
                  << "  " << w.transit << "  " << w.set << "  " << w.checkedTimes << "\n";
    std::cout << "rise/set skipped within 1.5 deg of the horizon: " << skippedNearHorizon << "\n";
}

TEST(SolarAccurate, BodyComputedBeforeSelectionIsStillOfDate) {
    // A list click and a marker line compute the body while no object is selected yet.
    for (int body : {BodyNumber(Body::Sun), BodyNumber(Body::Mars), BodyNumber(Body::Saturn)}) {
        ProgramState before, after;
        for (ProgramState* s : {&before, &after}) {
            FillTables(*s);
            SetPlace(*s, {40, 45, 73, 59, 5});
            SetLocalTime(*s, 2150, 9, 1, 22, 0);
        }
        before.object.source = ObjectSource::None;
        after.object.source = ObjectSource::Found;
        ComputeBody(before, body);
        ComputeBody(after, body);
        EXPECT_EQ(before.object.source, ObjectSource::None);
        EXPECT_DOUBLE_EQ(RightAscension(before), RightAscension(after)) << body;
        EXPECT_DOUBLE_EQ(Declination(before), Declination(after)) << body;
        EXPECT_EQ(before.object.decText, after.object.decText);
    }
}

TEST(SolarAccurate, AtEpoch2000NoPrecessionAndDecTextFollowsTheDegrees) {
    ProgramState s;
    FillTables(s);
    SetPlace(s, {40, 45, 73, 59, 5});
    SetLocalTime(s, 2000, 3, 1, 22, 0);  // epoch of date 2000: nothing to precess
    ASSERT_EQ(s.clock.epochOfDate, 2000);
    ComputeBody(s, BodyNumber(Body::Venus));
    EXPECT_EQ(s.object.decText, TextOfNumber(s.object.position.decDegrees));
}

TEST(SolarAccurate, MinutesOf5995CarryIntoTheNextUnit) {
    const double hourRad = 15 / nocta::kDegreesPerRadian, degRad = 1 / nocta::kDegreesPerRadian;
    struct Case {
        double raHours, decDegrees;
        double hours, raMinutes, degrees, decMinutes;
        int sign;
    };
    const Case cases[] = {
        {5 + 59.96 / 60, 10.5, 6, 0, 10, 30, 1},   // RA 5h 59.96m -> 6h 0m
        {23 + 59.97 / 60, 0, 0, 0, 0, 0, 1},       // 23h 59.97m -> 0h, not 24h
        {5 + 59.94 / 60, 0, 5, 59.94, 0, 0, 1},    // below the carry
        {1, -(20 + 59.96 / 60), 1, 0, -21, 0, 1},  // -20° 59.96' -> -21° 0'
        {1, 20 + 59.96 / 60, 1, 0, 21, 0, 1},      // +20° 59.96' -> +21° 0'
        {1, -59.97 / 60, 1, 0, -1, 0, 1},          // -0° 59.97' -> -1° 0', sign marker 1
        {1, -0.5, 1, 0, 0, 30, -1},                // -0° 30' keeps the marker
    };
    for (const Case& c : cases) {
        Equatorial p = SplitRaDec(c.raHours * hourRad, c.decDegrees * degRad);
        CarryDecMinutes(p);
        SCOPED_TRACE(std::to_string(c.raHours) + " " + std::to_string(c.decDegrees));
        EXPECT_EQ(p.raHours, c.hours);
        EXPECT_NEAR(p.raMinutes, c.raMinutes, 1e-6);
        EXPECT_EQ(p.decDegrees, c.degrees);
        EXPECT_NEAR(p.decMinutes, c.decMinutes, 1e-6);
        EXPECT_EQ(p.decSign, c.sign);
    }
}

TEST(SolarAccurate, The2100LeapDayIsDroppedByBothDayCounts) {
    // One minute across 2100 February 28 / March 1 moves the Moon by about 0.5', not a day's 13°.
    ProgramState a, b;
    for (ProgramState* s : {&a, &b}) {
        FillTables(*s);
        SetPlace(*s, {0, 0, 0, 0, 0});
    }
    SetLocalTime(a, 2100, 2, 28, 23, 59);
    SetLocalTime(b, 2100, 3, 1, 0, 0);
    ComputeBody(a, BodyNumber(Body::Moon));
    ComputeBody(b, BodyNumber(Body::Moon));
    EXPECT_NEAR(b.solar.daysSince1975 - a.solar.daysSince1975, 1.0 / 1440, 1e-9);
    EXPECT_LT(ArcminutesApart(RightAscension(a), Declination(a), RightAscension(b), Declination(b)), 2.0);
}

TEST(SolarAccurate, KeplerSolverAgreesWithTheEquation) {
    for (double e : {0.0, 0.0167, 0.2056, 0.2488}) {
        for (double m = 0.05; m < 6.28; m += 0.5) {
            const double nu = SolveKepler(m, e, 12);
            ASSERT_GE(nu, 0);
            ASSERT_LT(nu, 2 * nocta::kPi + 1e-9);
            // Back to the mean anomaly through the eccentric anomaly.
            const double ecc = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(nu / 2));
            double mBack = ecc - e * std::sin(ecc);
            if (mBack < 0) mBack += 2 * kPi;
            // The program's half turn is 3.14159265, so past pi the angle is short by 7e-9.
            EXPECT_NEAR(mBack, m, 2e-8) << "e " << e << " M " << m;
        }
    }
}

}  // namespace
}  // namespace nocta::testing
