#include "telescope/sun_safety.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "astro/clock.h"
#include "astro/solar_system.h"
#include "astro/transforms.h"

namespace nocta {

namespace {

constexpr double kRadPerDeg = 3.14159265358979323846 / 180;

double RaHoursOf(const ProgramState& s) { return s.RAHours + s.RAMinutes / 60; }

double DecDegreesOf(const ProgramState& s) {
    double magnitude = std::fabs(s.DecDegrees) + s.DecMinutes / 60;
    return (s.DecDegrees < 0 || s.DecSign < 0) ? -magnitude : magnitude;
}

// The state's copy turned into the Sun at the moment it holds.
ProgramState SunState(const ProgramState& s) {
    ProgramState sun = s;
    ComputeTimes(sun);
    ComputeBody(sun, kSun);
    ComputeAltAz(sun);
    return sun;
}

}  // namespace

double AngularDistanceDegrees(double raHoursA, double decDegreesA, double raHoursB, double decDegreesB) {
    const double d1 = decDegreesA * kRadPerDeg, d2 = decDegreesB * kRadPerDeg;
    const double dRa = (raHoursA - raHoursB) * 15 * kRadPerDeg;
    const double sinHalfDec = std::sin((d1 - d2) / 2), sinHalfRa = std::sin(dRa / 2);
    double h = sinHalfDec * sinHalfDec + std::cos(d1) * std::cos(d2) * sinHalfRa * sinHalfRa;
    h = std::clamp(h, 0.0, 1.0);
    return 2 * std::asin(std::sqrt(h)) / kRadPerDeg;
}

bool NeedsSolarFilter(double separationDegrees, double sunAltitudeDegrees) {
    return separationDegrees < kSunSafetyDegrees && sunAltitudeDegrees > kSunUpAltitude;
}

SunCheck CheckSunSafety(const ProgramState& s) {
    ProgramState sun = SunState(s);
    SunCheck check;
    check.sunAltitudeDegrees = sun.ObjectAltitude;
    check.separationDegrees = s.CurrentObjectKind == kSun
                                  ? 0
                                  : AngularDistanceDegrees(RaHoursOf(s), DecDegreesOf(s), RaHoursOf(sun), DecDegreesOf(sun));
    check.needsFilter = NeedsSolarFilter(check.separationDegrees, check.sunAltitudeDegrees);
    return check;
}

double SunAltitudeNow(const ProgramState& s) { return SunState(s).ObjectAltitude; }

bool SunSafetyAllowsGoTo(App& app) {
    const ProgramState& s = app.state;
    const bool ask = s.CurrentObjectKind == kSun || CheckSunSafety(s).needsFilter;
    if (!ask) return true;
    if (s.ScriptMode) return false;
    auto answer = app.platform.dialogs.MessageBox(
        "Warning! Looking at the Sun is dangerous! Do you have a proper Solar Filter in Place ?", MessageButtons::YesNo);
    return answer == MessageAnswer::Yes;
}

}  // namespace nocta
