#include "state/zone_now.h"

#include "kernel/zone_offset.h"
#include "state/app.h"
#include "state/clock.h"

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

void ReadClockAndZone(App& app) {
    ProgramState& s = app.state;
    if (!s.clock.realTime) return;
    Clock& clock = app.platform.clock;
    ZoneInfo before = clock.Zone();
    ReadSystemClock(app);
    ZoneInfo zone = clock.Zone();
    if (!SameZone(before, zone)) ReadSystemClock(app);
    if (s.clock.gmtOffsetManual) return;
    s.clock.gmtOffset = ZoneOffsetHours(zone);
    s.clock.standardGmtOffset = zone.biasMinutes / 60;
    std::string letters = ZoneLetters(s.clock.standardGmtOffset, zone.daylightNow);
    s.clock.zoneLetter1 = letters.substr(0, 1);
    s.clock.zoneLetter2 = letters.substr(1, 1);
    s.clock.zoneLetter3 = letters.substr(2, 1);
}

}  // namespace nocta
