#include "actions/sun_safety.h"

#include <algorithm>
#include <cmath>

#include "actions/clock_actions.h"
#include "actions/solar_system_list.h"
#include "state/app.h"
#include "state/clock.h"
#include "state/current_object.h"
#include "state/platform.h"
#include "state/script_run.h"
#include "state/solar_system.h"
#include "state/transforms.h"
#include "views/clock_view.h"

namespace nocta {

namespace {

double RaHoursOf(const ProgramState& s) { return s.object.position.raHours + s.object.position.raMinutes / 60; }

double DecDegreesOf(const ProgramState& s) {
    double magnitude = std::fabs(s.object.position.decDegrees) + s.object.position.decMinutes / 60;
    return (s.object.position.decDegrees < 0 || s.object.position.decSign < 0) ? -magnitude : magnitude;
}

// The state's copy turned into the Sun at the moment it holds.
ProgramState SunState(const ProgramState& s) {
    ProgramState sun = s;
    ComputeTimes(sun);
    ComputeBody(sun, BodyNumber(Body::Sun));
    ComputeAltAz(sun);
    return sun;
}

}  // namespace

SunCheck CheckSunSafety(const ProgramState& s) {
    ProgramState sun = SunState(s);
    SunCheck check;
    check.sunTrueAltitudeDegrees = sun.object.trueAltitude;
    check.separationDegrees = s.object.body == Body::Sun ? 0
                                                         : AngularDistanceDegrees(RaHoursOf(s), DecDegreesOf(s),
                                                                                  RaHoursOf(sun), DecDegreesOf(sun));
    check.needsFilter = NeedsSolarFilter(check.separationDegrees, check.sunTrueAltitudeDegrees);
    return check;
}

double SunTrueAltitudeNow(const ProgramState& s) { return SunState(s).object.trueAltitude; }

bool SunIsUp(const ProgramState& s) { return SunTrueAltitudeNow(s) > kSunUpTrueAltitude; }

bool SunSafetyAllowsGoTo(const ProgramState& s, Dialogs& dialogs) {
    const bool ask = s.object.body == Body::Sun || CheckSunSafety(s).needsFilter;
    if (!ask) return true;
    if (s.script.active) return false;
    auto answer =
        dialogs.MessageBox("Warning! Looking at the Sun is dangerous! Do you have a proper Solar Filter in Place ?",
                           MessageButtons::YesNoDefaultNo);
    return answer == MessageAnswer::Yes;
}

}  // namespace nocta
