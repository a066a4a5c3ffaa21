// The computer's zone as it is at the moment the clock is read, so a program
// left running across a daylight-saving change keeps UT right.
#pragma once

#include "kernel/zone_offset.h"

namespace nocta {

class Clock;
struct ClockState;
struct CurrentObject;
struct ZoneInfo;

// Hours to add to local time to give UT (west positive, daylight saving
// included) for the zone facts of one instant; single precision as the
// offset is stored.
double ZoneOffsetHours(const ZoneInfo& zone);

// Real-time mode: reads the computer's local date and time together with the
// zone facts of that same instant, and unless the offset is the user's own
// (from the home file) takes the zone's offset and letters as they are now.
// Zone, clock, zone: when the two zone readings differ the change fell in
// between, and the clock is read again after it.
void ReadClockAndZone(Clock& systemClock, ClockState& clock, CurrentObject& object);

}  // namespace nocta
