#include "state/rise_set.h"

#include "kernel/equatorial.h"
#include "kernel/rise_set.h"
#include "kernel/text_numbers.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/observer.h"
#include "state/precise_positions.h"

namespace nocta {

void ComputeRiseTransitSet(ProgramState& s) {
    if (s.precise.on) {
        PreciseRiseTransitSetTexts(s);
        return;
    }
    RiseSetInput in;
    in.raHours = s.object.position.raHours + s.object.position.raMinutes / 60;
    in.decDegrees = DeclinationFromDegrees(s.object.position);
    in.latitude = s.observer.latitude;
    in.siderealTime = s.clock.siderealTime;
    in.clockNow = NumericValue(s.clock.hourText) + NumericValue(s.clock.minuteText) / 60 +
                  NumericValue(s.clock.secondText) / 3600;
    in.apparentAltitude = s.object.apparentAltitude;
    in.moon = s.object.body == Body::Moon;
    in.sunOrMoon = s.object.body == Body::Sun || s.object.body == Body::Moon;

    RiseTransitSet r = RiseTransitSetOf(in);
    s.object.riseSetValid = true;
    s.object.risePrefix = r.risePrefix;
    s.object.riseText = r.riseText;
    s.object.transitPrefix = r.transitPrefix;
    s.object.transitText = r.transitText;
    if (r.setPrefix) s.object.setPrefix = *r.setPrefix;
    s.object.setText = r.setText;
}

}  // namespace nocta
