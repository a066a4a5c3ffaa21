#include "state/solar_system.h"

#include <algorithm>
#include <cmath>

#include "state/app.h"
#include "state/solar_common.h"
#include "kernel/text_numbers.h"

namespace nocta {

namespace solar {

double Angle(double x, double y) {
    double angle = std::atan(y / x);
    if (x < 0) angle += kPi;
    if (y < 0 && x > 0) angle += kTwoPi;
    return angle;
}

double NearerHalfTurn(double a, double x) {
    auto distance = [](double p, double q) {
        double d = std::fmod(std::fabs(p - q), 360.0);
        return d > 180 ? 360 - d : d;
    };
    return distance(a + 180, x) < distance(a, x) ? a + 180 : a;
}

void StoreRaDec(ProgramState& s, double alpha, double delta) {
    const double hours = alpha * kDegPerRad / 15;
    s.object.position.raHours = Trunc(hours);
    s.object.position.raMinutes = 60 * (hours - s.object.position.raHours);
    if (s.object.position.raMinutes >= 59.95) {
        s.object.position.raMinutes = 0;
        s.object.position.raHours += 1;
        if (s.object.position.raHours >= 24) s.object.position.raHours -= 24;
    }
    const double degrees = delta * kDegPerRad;
    s.object.position.decDegrees = Trunc(degrees);
    s.object.position.decSign = (degrees < 0 && s.object.position.decDegrees == 0) ? -1 : 1;
    s.object.position.decMinutes = 60 * std::fabs(degrees - s.object.position.decDegrees);
}

void CarryDecMinutes(ProgramState& s) {
    if (s.object.position.decMinutes < 59.95) return;
    s.object.position.decMinutes = 0;
    if (s.object.position.decDegrees < 0 || s.object.position.decSign < 0) {
        s.object.position.decDegrees -= 1;
        s.object.position.decSign = 1;
    } else {
        s.object.position.decDegrees += 1;
    }
}

void SetDecText(ProgramState& s) {
    s.object.decText = TextOfNumber(s.object.position.decDegrees);
    if (s.object.position.decSign == -1 && !s.object.decText.empty()) s.object.decText[0] = '-';
}

}  // namespace solar

namespace {

const char* const kBodyNames[10] = {"Sun",    "Mercury", "Venus",  "Moon",    "Mars",
                                    "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};

constexpr double kKmPerAU = 149597870.7;

// Overwrites `length` characters of `text` from 1-based `position` with the start of `value`.
void WriteAt(std::string& text, std::size_t position, std::size_t length, const std::string& value) {
    const std::size_t n = std::min(length, value.size());
    if (text.size() < position - 1 + n) text.resize(position - 1 + n, ' ');
    text.replace(position - 1, n, value, 0, n);
}

}  // namespace

void FillSolarSystemTables(ProgramState& s) {
    s.solar.sunElements = {279.04147f, 282.5104f, 0.01675104f};
    s.solar.moonElements = {125.0f, 145.9601f, 248.6441f, 5.1453f};
    // Period (tropical years), mean longitude at epoch, perihelion, eccentricity, axis (AU), inclination, node.
    s.solar.planetElements = {{
        {},
        {0.240852f, 317.5f, 77.45645f, 0.20563069f, 0.38709893f, 7.00487f, 48.33167f},
        {0.615214f, 310.5f, 131.53298f, 0.006778323f, 0.72333199f, 3.39471f, 76.68069f},
        {1.000039f, 99.53431f, 102.94719f, 0.01671022f, 1.0f, 0.0f, 0.0f},
        {1.8806f, 249.18f, 335.59881f, 0.09341233f, 1.52366231f, 1.85061f, 49.57854f},
        {11.857f, 355.15f, 13.91992f, 0.0469358f, 5.203363f, 1.3053f, 100.55615f},
        {29.41f, 103.6f, 92.55832f, 0.0541506f, 9.53707f, 2.48446f, 113.71504f},
        {84.45f, 205.7712f, 171.0f, 0.04716771f, 19.19126393f, 0.76986f, 74.22988f},
        {164.81f, 249.95f, 44.40592f, 0.00858587f, 30.06896348f, 1.76917f, 131.72169f},
        {222.0f, 199.5f, 223.0f, 0.24880766f, 39.48168677f, 17.14175f, 110.30347f},
    }};
    s.solar.planetSizeAt1Au = {1919.2, 6.726, 16.69, 1, 9.368, 196.89, 165.46, 76.94, 67, 3.135};
    s.solar.elementEpochJd.fill(2451545.0);
}

std::string BodyName(int body) {
    if (body < 0 || body > 9) return "";
    return kBodyNames[body];
}

bool ComputeBody(ProgramState& s, int body) {
    if (body < 0 || body > 9) return false;
    s.object.body = static_cast<Body>(body);
    ComputeBodyQuick(s);
    if (body == BodyNumber(Body::Moon))
        ComputeMoonAccurate(s);
    else
        ComputePlanetAccurate(s);
    return true;
}

void WriteBodyDistanceText(ProgramState& s) {
    double distance = s.object.planetDistanceAu;
    if (s.object.body == Body::Sun) {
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

void ComputeSolarSystemObject(App& app) {
    ProgramState& s = app.state;
    if (!ComputeBody(s, BodyNumber(s.object.body))) return;
    WriteBodyDistanceText(s);
}

}  // namespace nocta
