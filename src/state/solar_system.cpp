#include "state/solar_system.h"

#include <algorithm>
#include <cmath>

#include "kernel/ecliptic.h"
#include "kernel/text_numbers.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/observer.h"
#include "state/precise_positions.h"
#include "state/solar_scratch.h"
#include "state/transforms.h"

namespace nocta {

namespace {

// object.decText: the whole degrees as number text, "-0" just south of the equator.
void SetDecText(ProgramState& s) {
    s.object.decText = TextOfNumber(s.object.position.decDegrees);
    if (s.object.position.decSign == -1 && !s.object.decText.empty()) s.object.decText[0] = '-';
}

int DayShift(const ProgramState& s) { return s.clock.utNextDay ? 1 : s.clock.utPreviousDay ? -1 : 0; }

// The quick geocentric ecliptic position of the planet whose heliocentric
// values and the Earth's are in state.solar, stored with its elongation text.
void QuickGeocentric(ProgramState& s, bool inner) {
    ComputeSunQuick(s);
    QuickHeliocentric planet;
    planet.projectedLongitude = s.solar.projectedHelioLongitude;
    planet.projectedRadius = s.object.planetDistanceAu;
    planet.latitude = s.solar.helioLatitude;
    EclipticPoint g = PlanetGeocentricQuick(s.solar.earthHelioLongitude, s.solar.earthRadiusVector, planet, inner);
    s.solar.geocentricLongitude = g.longitude;
    s.solar.eclipticLongitude = g.longitude;
    s.solar.eclipticLatitude = g.latitude;
    EclipticToEquatorial(s);
    s.object.name3 = ElongationText(s.solar.geocentricLongitude - s.solar.sunLongitude);
}

}  // namespace

namespace {

const char* const kBodyNames[10] = {"Sun",     "Mercury", "Venus",  "Moon",    "Mars",
                                    "Jupiter", "Saturn",  "Uranus", "Neptune", "Pluto"};

constexpr double kKmPerAU = 149597870.7;

// Overwrites `length` characters of `text` from 1-based `position` with the start of `value`.
void WriteAt(std::string& text, std::size_t position, std::size_t length, const std::string& value) {
    const std::size_t n = std::min(length, value.size());
    if (text.size() < position - 1 + n) text.resize(position - 1 + n, ' ');
    text.replace(position - 1, n, value, 0, n);
}

}  // namespace

void FillSolarSystemTables(ProgramState& s) {
    s.solar.sunElements = kSunElements1975;
    s.solar.moonElements = kMoonElements1975;
    s.solar.planetElements = kQuickPlanetElements;
    s.solar.planetSizeAt1Au = kPlanetSizeAt1Au;
    s.solar.elementEpochJd.fill(kAccurateElementsEpochJd);
}

std::string BodyName(int body) {
    if (body < 0 || body > 9) return "";
    return kBodyNames[body];
}

bool ComputeBody(ProgramState& s, int body) {
    if (body < 0 || body > 9) return false;
    s.object.body = static_cast<Body>(body);
    ComputeBodyQuick(s);
    if (s.precise.on)
        PreciseBodyOfDate(s);
    else if (body == BodyNumber(Body::Moon))
        ComputeMoonAccurate(s);
    else
        ComputePlanetAccurate(s);
    return true;
}

void WriteBodyDistanceText(ProgramState& s) {
    double distance = s.object.planetDistanceAu;
    if (s.object.body == Body::Sun && !s.precise.on) {
        const int16_t row = s.solar.elementRow;
        s.solar.elementRow = 3;
        ComputePlanetHeliocentric(s);
        s.solar.elementRow = row;
        s.object.planetDistanceAu = s.solar.radiusVector;
        distance = s.object.planetDistanceAu;
    } else if (s.object.body == Body::Moon) {
        distance = s.object.moonDistanceKm / kKmPerAU;
    }
    if (s.object.name2.size() < 12) s.object.name2.resize(12, ' ');
    WriteAt(s.object.name2, 6, 3, " AU");
    WriteAt(s.object.name2, 1, 5, FormatDigits(distance, distance < 10 ? "0.000" : "00.00"));
}

double BodyApparentSizeArcsec(const ProgramState& s) {
    if (s.object.body == Body::Moon) return s.object.moonDiameterArcmin * 60.0;
    if (s.object.body < Body::Sun || s.object.body > Body::Pluto || s.object.planetDistanceAu <= 0) return 0;
    return s.solar.planetSizeAt1Au[static_cast<std::size_t>(s.object.body)] / s.object.planetDistanceAu;
}

void ComputeSolarSystemObject(ProgramState& s) {
    if (!ComputeBody(s, BodyNumber(s.object.body))) return;
    WriteBodyDistanceText(s);
}

void ComputeDayNumber(ProgramState& s) {
    s.solar.daysSince1975 =
        DaysSince1975(NumericValue(s.clock.dayText), NumericValue(s.clock.monthText), NumericValue(s.clock.yearText),
                      s.clock.utHour, NumericValue(s.clock.minuteText), DayShift(s));
}

void ComputeSunQuick(ProgramState& s) {
    ComputeDayNumber(s);
    QuickSun sun = SunQuick(s.solar.daysSince1975, s.solar.sunElements);
    s.solar.sunMeanAnomaly = sun.meanAnomaly;
    s.solar.sunLongitude = sun.longitude;
    s.solar.eclipticLongitude = sun.longitude;
    s.solar.eclipticLatitude = 0;
    EclipticToEquatorial(s);
}

void EclipticToEquatorial(ProgramState& s) {
    EclipticConversion r = EclipticToEquatorial(s.solar.eclipticLongitude, s.solar.eclipticLatitude);
    s.solar.eclipticLongitude = r.longitudeRadians;
    s.solar.eclipticLatitude = r.latitudeRadians;
    s.solar.raDecimalHours = r.raDecimalHours;
    s.object.position = r.position;
    SetDecText(s);
}

void ComputeMoonQuick(ProgramState& s) {
    ComputeSunQuick(s);
    QuickSun sun{s.solar.sunMeanAnomaly, s.solar.sunLongitude};
    QuickMoon moon = MoonQuick(s.solar.daysSince1975, sun, s.solar.moonElements);
    s.solar.eclipticLongitude = moon.longitude;
    s.solar.eclipticLatitude = moon.latitude;
    EclipticToEquatorial(s);
    s.object.name3 = ElongationText(moon.elongation);
    s.solar.moonElongationText = s.object.name3;
    s.solar.moonPhaseText = MoonPhaseName(moon.elongation);
}

void ComputeMoonAccurate(ProgramState& s) {
    const long long y = static_cast<long long>(RoundHalfEven(NumericValue(s.clock.yearText)));
    const long long m = static_cast<long long>(RoundHalfEven(NumericValue(s.clock.monthText)));
    const double ut = s.clock.utHour + NumericValue(s.clock.minuteText) / 60;
    AccurateMoon moon =
        MoonAccurate(y, m, NumericValue(s.clock.dayText), ut, DayShift(s), s.clock.siderealTime, s.observer.latitude);
    s.object.moonDistanceKm = moon.distanceKm;
    s.object.moonDiameterArcmin = moon.diameterArcmin;
    s.object.position = moon.position;
}

void ComputeBodyQuick(ProgramState& s) {
    const Body body = s.object.body;
    if (body == Body::Sun) {
        s.solar.elementRow = 0;
        ComputeSunQuick(s);
        return;
    }
    if (body == Body::Moon) {
        ComputeMoonQuick(s);
        return;
    }
    if (body < Body::Mercury || body > Body::Pluto) return;
    s.solar.elementRow = 3;
    ComputePlanetHeliocentric(s);
    s.solar.earthHelioLongitude = s.solar.helioLongitude;
    s.solar.earthRadiusVector = s.solar.radiusVector;
    s.solar.elementRow = static_cast<int16_t>(body);
    ComputePlanetHeliocentric(s);
    if (body < Body::Moon)
        ComputeInnerPlanetGeocentric(s);
    else
        ComputeOuterPlanetGeocentric(s);
}

void ComputePlanetHeliocentric(ProgramState& s) {
    const int row = s.solar.elementRow;
    if (row < 1 || row > 9) return;
    ComputeDayNumber(s);
    QuickHeliocentric h =
        PlanetHeliocentricQuick(s.solar.daysSince1975, s.solar.planetElements[static_cast<std::size_t>(row)], row == 3);
    s.solar.helioLongitude = h.longitude;
    s.solar.radiusVector = h.radiusVector;
    if (row == 3) {
        s.solar.sunDistanceAu = h.radiusVector;
        return;
    }
    s.solar.helioLatitude = h.latitude;
    s.solar.projectedHelioLongitude = h.projectedLongitude;
    s.object.planetDistanceAu = h.projectedRadius;
}

void ComputeInnerPlanetGeocentric(ProgramState& s) { QuickGeocentric(s, true); }

void ComputeOuterPlanetGeocentric(ProgramState& s) { QuickGeocentric(s, false); }

void ComputePlanetAccurate(ProgramState& s) {
    const Body body = s.object.body;
    if (body < Body::Sun || body > Body::Pluto || body == Body::Moon) return;
    const int number = BodyNumber(body);
    const std::size_t row = body == Body::Sun ? 1 : static_cast<std::size_t>(number);
    AccuratePlanet p =
        PlanetAccurate(number, s.clock.julianDate, s.solar.elementEpochJd[3], s.solar.elementEpochJd[row]);
    s.object.planetDistanceAu = p.distanceAu;
    s.object.position = p.position;
    SetDecText(s);

    // The precession skips "no object"; a body being computed always is one,
    // also when a list click or a marker line computes it before it is selected.
    s.object.precessFromEpoch = 2000;
    s.object.precessToEpoch = s.clock.epochOfDate;
    const ObjectSource status = s.object.source;
    if (status == ObjectSource::None) s.object.source = ObjectSource::Found;
    PrecessCurrentObject(s);
    s.object.source = status;
    CarryDecMinutes(s.object.position);
}

}  // namespace nocta
