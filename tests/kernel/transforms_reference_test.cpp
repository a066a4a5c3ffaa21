// The clock and the transforms against ERFA reference tables
// (tests/data/reference, made by tools/reference/make_transform_reference.py).
// The program's formulas are low-precision by design; each tolerance is the
// method's own error measured over the table, with a margin (see the README there).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/angles.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/observer.h"
#include "state/transforms.h"
#include "support/fake_platform.h"
#include "support/positions.h"

namespace nocta {
namespace {

constexpr double kDegPerRad = nocta::kDegreesPerRadian;

using Row = std::map<std::string, std::string>;

std::vector<Row> ReadTable(const std::string& name) {
    std::ifstream in(std::string(NOCTA_TEST_DATA_DIR) + "/reference/" + name);
    std::vector<Row> rows;
    std::string line;
    std::vector<std::string> header;
    auto split = [](const std::string& text) {
        std::vector<std::string> cells;
        std::stringstream ss(text);
        std::string cell;
        while (std::getline(ss, cell, ',')) cells.push_back(cell);
        return cells;
    };
    if (!std::getline(in, line)) return rows;
    header = split(line);
    while (std::getline(in, line)) {
        auto cells = split(line);
        if (cells.size() != header.size()) continue;
        Row row;
        for (std::size_t i = 0; i < header.size(); ++i) row[header[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

double Num(const Row& row, const std::string& key) { return std::stod(row.at(key)); }

void SetLocal(ProgramState& s, const Row& r) {
    auto set = [](std::string& text, double& value, double v) {
        text = std::to_string(static_cast<int>(v));
        value = v;
    };
    set(s.clock.yearText, s.clock.year, Num(r, "year"));
    set(s.clock.monthText, s.clock.month, Num(r, "month"));
    set(s.clock.dayText, s.clock.day, Num(r, "day"));
    set(s.clock.hourText, s.clock.hour, Num(r, "hour"));
    set(s.clock.minuteText, s.clock.minute, Num(r, "minute"));
    set(s.clock.secondText, s.clock.second, Num(r, "second"));
    s.clock.gmtOffset = Num(r, "gmt_offset");
}

// Longitude as the program holds it: signed whole degrees (west positive),
// unsigned minutes, and the radians whose sign marks 0 deg east.
void SetLongitude(ProgramState& s, double degrees, double minutes, bool eastFlag) {
    s.observer.longitudeDegrees = degrees;
    s.observer.longitudeMinutes = minutes;
    double value = std::fabs(degrees) + minutes / 60;
    s.observer.longitude = (degrees < 0 || eastFlag ? -value : value) / kDegPerRad;
}

using testing::DecOf;
using testing::RaOf;
using testing::SetRaDec;

// Angle between two places, arcseconds.
double SeparationArcsec(double ra1Hours, double dec1, double ra2Hours, double dec2) {
    double r = M_PI / 180;
    double a1 = ra1Hours * 15 * r, a2 = ra2Hours * 15 * r, d1 = dec1 * r, d2 = dec2 * r;
    double x = std::cos(d1) * std::cos(a1) - std::cos(d2) * std::cos(a2);
    double y = std::cos(d1) * std::sin(a1) - std::cos(d2) * std::sin(a2);
    double z = std::sin(d1) - std::sin(d2);
    double chord = std::sqrt(x * x + y * y + z * z);
    return 2 * std::asin(chord / 2) / r * 3600;
}

double WrapHours(double h) { return std::remainder(h, 24.0); }

TEST(ReferenceTimes, JulianDateAndSiderealTime) {
    auto rows = ReadTable("times.csv");
    ASSERT_GE(rows.size(), 40u);
    double worstJdSeconds = 0, worstLstSeconds = 0;
    for (const Row& r : rows) {
        testing::TestApp t;
        FillCalendarTables(t.s);
        SetLocal(t.s, r);
        SetLongitude(t.s, Num(r, "lon_deg"), Num(r, "lon_min"), Num(r, "lon_east_flag") != 0);
        ComputeTimes(t.s);
        double jdSeconds = std::fabs(t.s.clock.julianDate - Num(r, "jd_ut")) * 86400;
        double lstSeconds = std::fabs(WrapHours(t.s.clock.siderealTime - Num(r, "lst_hours"))) * 3600;
        worstJdSeconds = std::max(worstJdSeconds, jdSeconds);
        worstLstSeconds = std::max(worstLstSeconds, lstSeconds);
        std::string when = r.at("year") + "-" + r.at("month") + "-" + r.at("day") + " " + r.at("hour") + ":" +
                           r.at("minute") + " offset " + r.at("gmt_offset");
        EXPECT_LT(jdSeconds, 0.001) << when;  // exact calendar: only rounding of the double
        EXPECT_LT(lstSeconds, 3.0) << when;
        EXPECT_TRUE(t.s.clock.siderealTime >= 0 && t.s.clock.siderealTime <= 24) << when;
    }
    std::printf("max error: Julian date %.6f s, local sidereal time %.3f s\n", worstJdSeconds, worstLstSeconds);
}

// Tolerances by the length of the precession interval: the first-order step
// with rates at the mean epoch loses accuracy with the interval's length.
struct IntervalClass {
    const char* name;
    double maxYears;
    double tolerance;  // arcseconds (precession) or arcminutes (horizon)
    double worst = 0;
};

IntervalClass& ClassFor(std::vector<IntervalClass>& classes, double years) {
    for (IntervalClass& c : classes)
        if (years <= c.maxYears) return c;
    return classes.back();
}

TEST(ReferencePrecession, AgainstTheIAU2006Matrix) {
    auto rows = ReadTable("precession.csv");
    ASSERT_GE(rows.size(), 100u);
    std::vector<IntervalClass> classes = {
        {"up to 30 years", 30, 12}, {"up to 100 years", 100, 55}, {"up to 200 years", 200, 180}};
    IntervalClass pole{"Polaris, up to 25 years", 25, 60};
    for (const Row& r : rows) {
        ProgramState s;
        s.object.source = ObjectSource::Record;
        SetRaDec(s, Num(r, "ra_h"), Num(r, "dec_deg"));
        s.object.precessFromEpoch = Num(r, "from_epoch");
        s.object.precessToEpoch = Num(r, "to_epoch");
        PrecessCurrentObject(s);
        double error = SeparationArcsec(RaOf(s), DecOf(s), Num(r, "ra_ref_h"), Num(r, "dec_ref_deg"));
        double years = std::fabs(s.object.precessToEpoch - s.object.precessFromEpoch);
        IntervalClass& c = std::fabs(Num(r, "dec_deg")) > 80 ? pole : ClassFor(classes, years);
        c.worst = std::max(c.worst, error);
        std::string what = r.at("star") + " " + r.at("from_epoch") + " -> " + r.at("to_epoch");
        EXPECT_LT(error, c.tolerance) << what;
        EXPECT_GE(s.object.position.raHours, 0) << what;
        EXPECT_LT(s.object.position.raHours, 24) << what;
    }
    classes.push_back(pole);
    for (const IntervalClass& c : classes)
        std::printf("max error: precession %s %.1f\" (tolerance %.0f\")\n", c.name, c.worst, c.tolerance);
}

TEST(ReferenceAltAz, StarsFromNorthAndSouth1980To2199) {
    auto rows = ReadTable("altaz.csv");
    ASSERT_GE(rows.size(), 50u);
    // Besides the precession, the method leaves out nutation, aberration and
    // the equation of the equinoxes: about half an arcminute together.
    std::vector<IntervalClass> classes = {{"epoch of date within 30 years of 2000", 30, 1.0},
                                          {"within 100 years", 100, 1.2},
                                          {"within 200 years", 200, 2.5}};
    double worstRefractionDifference = 0;
    for (const Row& r : rows) {
        testing::TestApp t;
        ProgramState& s = t.s;
        FillCalendarTables(s);
        SetLocal(s, r);
        SetLongitude(s, Num(r, "lon_deg"), Num(r, "lon_min"), false);
        double lat = std::fabs(Num(r, "lat_deg")) + Num(r, "lat_min") / 60;
        if (Num(r, "lat_deg") < 0 || Num(r, "lat_south_flag") != 0) lat = -lat;
        s.observer.latitude = lat / kDegPerRad;
        ComputeTimes(s);

        // A J2000 record brought to the epoch of date, then to the horizon.
        s.object.source = ObjectSource::Record;
        SetRaDec(s, Num(r, "ra_h"), Num(r, "dec_deg"));
        s.object.precessFromEpoch = 2000;
        s.object.precessToEpoch = s.clock.epochOfDate;
        PrecessCurrentObject(s);
        ComputeAltAz(s);

        double geoError = std::fabs(s.object.trueAltitude - Num(r, "alt_geometric_deg")) * 60;
        double obsError = std::fabs(s.object.apparentAltitude - Num(r, "alt_observed_deg")) * 60;
        double azError = std::fabs(std::remainder(s.object.azimuth - Num(r, "az_deg"), 360.0)) * 60 *
                         std::cos(Num(r, "alt_observed_deg") / kDegPerRad);
        // The refraction itself, free of the position errors.
        double refractionDifference =
            std::fabs(s.object.refraction - (Num(r, "alt_observed_deg") - Num(r, "alt_geometric_deg")) * 60);
        worstRefractionDifference = std::max(worstRefractionDifference, refractionDifference);

        IntervalClass& c = ClassFor(classes, std::fabs(s.clock.epochOfDate - 2000));
        c.worst = std::max({c.worst, geoError, obsError, azError});
        std::string what =
            r.at("star") + " from " + r.at("observer") + " " + r.at("year") + "-" + r.at("month") + "-" + r.at("day");
        EXPECT_LT(geoError, c.tolerance) << what;  // arcminutes
        EXPECT_LT(obsError, c.tolerance) << what;
        EXPECT_LT(azError, c.tolerance) << what;
        EXPECT_LT(refractionDifference, 0.2) << what;
    }
    for (const IntervalClass& c : classes)
        std::printf("max error: altitude/azimuth, %s %.2f' (tolerance %.1f')\n", c.name, c.worst, c.tolerance);
    std::printf("max difference of the refraction above 12 deg: %.3f'\n", worstRefractionDifference);
}

}  // namespace
}  // namespace nocta
