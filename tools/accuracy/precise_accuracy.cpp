// Accuracy of the precise positions against two references, over 1900-2100 at
// several places: the Swiss Ephemeris' swetest (run as a separate program,
// never linked) for the Sun, the Moon and the planets, apparent topocentric
// right ascension and declination of date at the same TT, and rise and set;
// ERFA's atci13 (geocentric) and atco13 (topocentric, observed) for stars.
// Prints median, 95th percentile and maximum per body in arcseconds.
//   precise_accuracy [--per-place N] [--reference FILE] [--ephe DIR]
// --reference writes the small table that tests/kernel/precise_place_test.cpp reads.
#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "kernel/planet_chebyshev.h"
#include "kernel/precise_place.h"

namespace {

using nocta::Body;

struct Place {
    const char* name;
    double longitude, latitude, height;  // degrees east, degrees north, metres
};
constexpr Place kPlaces[] = {
    {"Los Angeles", -118.3, 34.118, 300},
    {"Sydney", 151.21, -33.87, 50},
    {"Tromso", 18.96, 69.65, 10},
    {"Quito", -78.51, -0.22, 2850},
};

struct BodyRow {
    Body body;
    const char* name;
    int swissNumber;
};
constexpr BodyRow kBodies[] = {
    {Body::Sun, "Sun", 0},       {Body::Moon, "Moon", 1},     {Body::Mercury, "Mercury", 2},
    {Body::Venus, "Venus", 3},   {Body::Mars, "Mars", 4},     {Body::Jupiter, "Jupiter", 5},
    {Body::Saturn, "Saturn", 6}, {Body::Uranus, "Uranus", 7}, {Body::Neptune, "Neptune", 8},
    {Body::Pluto, "Pluto", 9},
};

constexpr double kStartJd = 2415020.5;  // 1900 January 0.5
constexpr double kEndJd = 2488069.5;    // 2100 January 1
constexpr double kDeg = 180.0 / ERFA_DPI;
constexpr double kEndOfObservedDeltaT = 2460676.5;  // 2025 January 1

struct Stats {
    double median = 0, p95 = 0, max = 0;
    size_t n = 0;
};
Stats StatsOf(std::vector<double> v) {
    Stats s;
    s.n = v.size();
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.median = v[v.size() / 2];
    s.p95 = v[std::min(v.size() - 1, static_cast<size_t>(0.95 * static_cast<double>(v.size())))];
    s.max = v.back();
    return s;
}

double SeparationArcsec(double ra1h, double dec1, double ra2h, double dec2) {
    return eraSeps(ra1h * 15 / kDeg, dec1 / kDeg, ra2h * 15 / kDeg, dec2 / kDeg) * kDeg * 3600;
}

std::string Run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

nocta::PreciseSite SiteOf(const Place& p) { return {p.longitude / kDeg, p.latitude / kDeg, p.height, false}; }

// Our UT for a given TT: Delta T from our table, iterated once.
double UtOfTt(double tt) {
    double ut = tt - nocta::DeltaTSeconds(nocta::YearOfJulianDate(tt)) / ERFA_DAYSEC;
    return tt - nocta::DeltaTSeconds(nocta::YearOfJulianDate(ut)) / ERFA_DAYSEC;
}

struct Sample {
    double ut, tt, raHours, dec;
};
// swetest's apparent topocentric RA/Dec of date for n UT instants from start by step days, with the
// TT its Delta T makes of each (the header printed before every step).
std::vector<Sample> SwissPlaces(const std::string& ephe, int swissNumber, const Place& place, double start, double step,
                                int n) {
    char cmd[512];
    std::snprintf(cmd, sizeof cmd,
                  "swetest -edir%s -bj%.6f -ut -n%d -s%.6f -p%d -fad +head -ep -g, -topo%.4f,%.4f,%.0f 2>/dev/null",
                  ephe.c_str(), start, n, step, swissNumber, place.longitude, place.latitude, place.height);
    std::vector<Sample> out;
    std::string text = Run(cmd);
    const char* p = text.c_str();
    Sample s{};
    while (*p) {
        double raDeg, dec;
        if (std::sscanf(p, "UT: %lf", &s.ut) == 1) {
        } else if (std::sscanf(p, "TT: %lf", &s.tt) == 1) {
        } else if (s.tt > 0 && std::sscanf(p, " %lf , %lf", &raDeg, &dec) == 2) {
            s.raHours = raDeg / 15;
            s.dec = dec;
            out.push_back(s);
            s = Sample{};
        }
        const char* nl = std::strchr(p, '\n');
        if (!nl) break;
        p = nl + 1;
    }
    return out;
}

// swetest's Delta T (s) at a UT Julian date, from its header.
double SwissDeltaT(const std::string& ephe, double ut) {
    char cmd[256];
    std::snprintf(cmd, sizeof cmd, "swetest -edir%s -bj%.6f -ut -p0 2>/dev/null", ephe.c_str(), ut);
    std::string text = Run(cmd);
    auto at = text.find("delta t:");
    if (at == std::string::npos) return NAN;
    return std::atof(text.c_str() + at + 8);
}

// swetest's next rise and set (UT Julian dates) after ut; `options` picks the horizon.
void SwissRiseSet(const std::string& ephe, int swissNumber, const Place& place, double ut, const char* options,
                  double& rise, double& set) {
    char cmd[512];
    std::snprintf(cmd, sizeof cmd, "swetest -edir%s -bj%.6f -ut -p%d -rise %s -geopos%.4f,%.4f,0 -head 2>/dev/null",
                  ephe.c_str(), ut, swissNumber, options, place.longitude, place.latitude);
    std::string text = Run(cmd);
    // "rise      1.01.2000	  15:03:29.3    set       2.01.2000	  00:49:54.5 ..."; "-" for none
    auto parse = [&](const char* key) {
        auto at = text.find(key);
        int y, mo, d, h, mi;
        double sec;
        if (at == std::string::npos ||
            std::sscanf(text.c_str() + at + std::strlen(key), " %d.%d.%d %d:%d:%lf", &d, &mo, &y, &h, &mi, &sec) != 6)
            return std::nan("");
        double j0, j1;
        if (eraCal2jd(y, mo, d, &j0, &j1)) return std::nan("");
        return j0 + j1 + (h + mi / 60.0 + sec / 3600) / 24;
    };
    rise = parse("rise");
    set = parse("set");
}

}  // namespace

int main(int argc, char** argv) {
    int perPlace = 500;
    std::string reference, ephe = "/usr/share/libswe/ephe";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--per-place")) perPlace = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--reference")) reference = argv[i + 1];
        if (!std::strcmp(argv[i], "--ephe")) ephe = argv[i + 1];
    }
    const double step = (kEndJd - kStartJd) / perPlace;
    const int nPlaces = static_cast<int>(sizeof kPlaces / sizeof kPlaces[0]);

    std::printf("Apparent topocentric RA/Dec of date, %d instants per body (%d places x %d), 1900-2100, same TT\n",
                perPlace * nPlaces, nPlaces, perPlace);
    std::printf("Reference: swetest (Swiss Ephemeris files in %s)\n\n", ephe.c_str());
    std::printf("%-10s %10s %10s %10s   (arcseconds)\n", "body", "median", "95th", "max");

    FILE* table = reference.empty() ? nullptr : std::fopen(reference.c_str(), "w");
    if (table) {
        std::fprintf(
            table,
            "# Apparent topocentric right ascension (hours) and declination (degrees) of date from\n"
            "# swetest (Swiss Ephemeris 2.10, DE431 files of swe-standard-data), made by\n"
            "#   build/tools/precise_accuracy --reference tests/data/precise_reference.txt\n"
            "# Columns: body (0 Sun, 1 Mercury, 2 Venus, 3 Moon, 4 Mars ... 9 Pluto) longitude_east latitude height_m\n"
            "#   ut1_jd tt_jd (swetest's Delta T) ra_hours dec_degrees\n");
    }
    for (const BodyRow& row : kBodies) {
        std::vector<double> errors, inDe405;
        const nocta::ChebyshevSpan span = nocta::De405Span();
        const bool fromDe405 = row.body >= Body::Jupiter && row.body <= Body::Pluto;
        for (int pi = 0; pi < nPlaces; ++pi) {
            const Place& place = kPlaces[pi];
            // Each place starts at another time of day.
            double start = kStartJd + 0.173 * pi + 0.0371 * row.swissNumber;
            auto samples = SwissPlaces(ephe, row.swissNumber, place, start, step, perPlace);
            for (size_t k = 0; k < samples.size(); ++k) {
                const Sample& s = samples[k];
                nocta::PreciseFrame frame = nocta::PreciseFrameAt(s.ut, s.tt, SiteOf(place));
                nocta::ApparentPlace ours = nocta::BodyPlace(frame, row.body);
                errors.push_back(SeparationArcsec(ours.raHours, ours.decDegrees, s.raHours, s.dec));
                if (fromDe405 && s.tt >= span.firstJd && s.tt <= span.lastJd) inDe405.push_back(errors.back());
                if (table && k % 100 == 7)
                    std::fprintf(table, "%d %.4f %.4f %.0f %.8f %.8f %.10f %.9f\n", static_cast<int>(row.body),
                                 place.longitude, place.latitude, place.height, s.ut, s.tt, s.raHours, s.dec);
            }
        }
        Stats st = StatsOf(errors);
        std::printf("%-10s %10.3f %10.3f %10.3f   n=%zu\n", row.name, st.median, st.p95, st.max, st.n);
        if (fromDe405) {
            Stats de = StatsOf(inDe405);
            std::printf("%-10s %10.3f %10.3f %10.3f   n=%zu (1960-2060, DE405)\n", "", de.median, de.p95, de.max, de.n);
        }
    }

    // Stars: a grid of J2000 positions against ERFA's own chain.
    std::vector<double> geocentric, topocentric;
    for (int k = 0; k < 2000; ++k) {
        double tt = kStartJd + (kEndJd - kStartJd) * (k + 0.5) / 2000;
        double ra = std::fmod(k * 1.618034 * 24, 24.0), dec = -85 + 170 * std::fmod(k * 0.7548777, 1.0);
        double ut = UtOfTt(tt);
        nocta::PreciseSite centre{0, 0, 0, true};
        // Frames of the same UT1 and TT as ERFA's below (PreciseFrameOf would take ut as UTC).
        nocta::ApparentPlace ours = nocta::StarPlace(nocta::PreciseFrameAt(ut, tt, centre), ra, dec);
        double ri, di, eo;
        eraAtci13(ra * 15 / kDeg, dec / kDeg, 0, 0, 0, 0, tt, 0, &ri, &di, &eo);
        geocentric.push_back(SeparationArcsec(ours.raHours, ours.decDegrees, eraAnp(ri - eo) * kDeg / 15, di * kDeg));
        // Observed place (no refraction) from UTC and UT1 - UTC chosen so that ERFA's TT and UT1 are ours.
        if (tt > 2441683.5) {  // 1973, where leap seconds are tabulated
            const Place& place = kPlaces[k % nPlaces];
            double tai1, tai2, utc1, utc2;
            eraTttai(tt, 0, &tai1, &tai2);
            eraTaiutc(tai1, tai2, &utc1, &utc2);
            double dut1 = (ut - (utc1 + utc2)) * ERFA_DAYSEC;
            double aob, zob, hob, dob, rob, eo2;
            eraAtco13(ra * 15 / kDeg, dec / kDeg, 0, 0, 0, 0, utc1, utc2, dut1, place.longitude / kDeg,
                      place.latitude / kDeg, place.height, 0, 0, 0, 0, 0, 0, &aob, &zob, &hob, &dob, &rob, &eo2);
            nocta::PreciseFrame frame = nocta::PreciseFrameAt(ut, tt, SiteOf(place));
            nocta::PreciseHorizontal h = nocta::HorizontalOfPlace(frame, nocta::StarPlace(frame, ra, dec));
            double sep = eraSeps(h.azimuth / kDeg, h.trueAltitude / kDeg, aob, ERFA_DPI / 2 - zob) * kDeg * 3600;
            topocentric.push_back(sep);
        }
    }
    Stats g = StatsOf(geocentric), t = StatsOf(topocentric);
    std::printf("%-10s %10.4f %10.4f %10.4f   n=%zu (geocentric, ERFA atci13)\n", "Star", g.median, g.p95, g.max, g.n);
    std::printf("%-10s %10.4f %10.4f %10.4f   n=%zu (topocentric alt/az, ERFA atco13, 1973-2100)\n", "Star", t.median,
                t.p95, t.max, t.n);

    // Rise and set against swetest -rise: the disc centre on the geometric horizon (altitude 0, no
    // refraction: the same horizon on both sides), and our standard altitudes against swetest's
    // upper limb with its refraction (different horizons, printed for information).
    std::printf("\nRise and set, seconds from swetest -rise (%d days per place, latitudes below 60 degrees)\n", 25);
    std::printf("%-10s %10s %10s %10s   %s\n", "body", "median", "95th", "max", "horizon");
    for (int pass = 0; pass < 2; ++pass) {
        for (const BodyRow& row : kBodies) {
            if (row.body == Body::Pluto || row.body == Body::Neptune || row.body == Body::Uranus) continue;
            std::vector<double> errors;
            for (const Place& place : kPlaces) {
                if (std::fabs(place.latitude) > 60) continue;
                for (int k = 0; k < 25; ++k) {
                    double ut = kStartJd + (kEndJd - kStartJd) * (k + 0.37) / 25 + 0.1 * row.swissNumber;
                    double rise, set;
                    SwissRiseSet(ephe, row.swissNumber, place, ut, pass == 0 ? "-norefrac -disccenter" : "", rise, set);
                    nocta::PreciseSite site{place.longitude / kDeg, place.latitude / kDeg, 0, false};
                    std::optional<double> horizon;
                    if (pass == 0) horizon = 0.0;
                    // swetest's rise is topocentric: for the Moon, whose parallax is a degree, ours is
                    // then too (the app's own uses the geocentric place with 0.7275 x HP - 0.5667).
                    const bool topocentric = pass == 0 && row.body == Body::Moon;
                    nocta::PreciseRiseSet ours =
                        nocta::PreciseRiseTransitSet(ut, site, row.body, 0, 0, horizon, nullptr, topocentric);
                    // Where the two Delta T part (after 2025, tens of seconds by 2100), the Moon's place
                    // parts by half an arcsecond a second of it: its row takes 1900-2025 only.
                    if (topocentric && ut > kEndOfObservedDeltaT) continue;
                    // Ours are UTC where the IERS table reaches (1973-2023), swetest's UT1.
                    auto ut1Of = [&](double utc) { return utc + nocta::PreciseFrameOf(utc, site).ut1MinusUt; };
                    if (!std::isnan(rise) && ours.rise)
                        errors.push_back(std::fabs(ut1Of(*ours.rise) - rise) * ERFA_DAYSEC);
                    if (!std::isnan(set) && ours.set) errors.push_back(std::fabs(ut1Of(*ours.set) - set) * ERFA_DAYSEC);
                }
            }
            Stats st = StatsOf(errors);
            const char* horizonText = pass == 1                ? "standard altitude vs upper limb + refraction"
                                      : row.body == Body::Moon ? "topocentric centre, altitude 0, 1900-2025"
                                                               : "centre, altitude 0";
            std::printf("%-10s %10.2f %10.2f %10.2f   %s n=%zu\n", row.name, st.median, st.p95, st.max, horizonText,
                        st.n);
        }
    }

    std::printf("\nDelta T (s), ours and swetest's:\n");
    for (double year : {1900.0, 1950.0, 2000.0, 2025.0, 2050.0, 2100.0}) {
        double ut = ERFA_DJ00 + (year - 2000) * ERFA_DJY;
        std::printf("  %.0f  %8.2f  %8.2f\n", year, nocta::DeltaTSeconds(year), SwissDeltaT(ephe, ut));
    }
    if (table) std::fclose(table);
    return 0;
}
