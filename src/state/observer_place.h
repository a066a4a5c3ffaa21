// Setting the observer's place: one latitude or longitude from its signed
// degrees and minutes, with the sign texts the windows show and the radians
// the formulas use. Either one is a new place, whose height is not known: it
// sets the height back to 0 (a device that gives one sets it afterwards).
#pragma once

#include "state/observer.h"

namespace nocta {

// `degrees` carries the sign already (negative south, negative east); `negative`
// marks the south or east side, which a zero degree count cannot carry.
// `zeroDegrees` says the degree count was written as zero (then the sign lives
// in the flag). Radians come from the degrees and minutes as given; the minutes
// are kept at most 59.9999 for display.
void SetObserverLatitude(Observer& observer, double degrees, double minutes, bool negative, bool zeroDegrees);
void SetObserverLongitude(Observer& observer, double degrees, double minutes, bool negative, bool zeroDegrees);

inline void SetObserverLatitude(Observer& observer, double degrees, double minutes, bool negative) {
    SetObserverLatitude(observer, degrees, minutes, negative, degrees == 0);
}
inline void SetObserverLongitude(Observer& observer, double degrees, double minutes, bool negative) {
    SetObserverLongitude(observer, degrees, minutes, negative, degrees == 0);
}

}  // namespace nocta
