#include "state/zone_now.h"

#include "kernel/zone_offset.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/platform.h"

namespace nocta {

namespace {

bool SameZone(const ZoneInfo& a, const ZoneInfo& b) {
    return a.biasMinutes == b.biasMinutes && a.standardBiasMinutes == b.standardBiasMinutes &&
           a.daylightBiasMinutes == b.daylightBiasMinutes && a.daylightNow == b.daylightNow;
}

}  // namespace

double ZoneOffsetHours(const ZoneInfo& zone) {
    return ZoneOffsetFromBias(zone.biasMinutes, zone.daylightNow ? zone.daylightBiasMinutes : zone.standardBiasMinutes);
}

void ReadClockAndZone(Clock& systemClock, ClockState& clock, CurrentObject& object) {
    if (!clock.realTime) return;
    ZoneInfo before = systemClock.Zone();
    ReadSystemClock(systemClock, clock, object);
    ZoneInfo zone = systemClock.Zone();
    if (!SameZone(before, zone)) ReadSystemClock(systemClock, clock, object);
    if (clock.gmtOffsetManual) return;
    clock.gmtOffset = ZoneOffsetHours(zone);
    clock.standardGmtOffset = zone.biasMinutes / 60;
    StoreZoneLetters(clock, zone.daylightNow);
}

}  // namespace nocta
