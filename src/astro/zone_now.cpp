#include "astro/zone_now.h"

#include <cmath>

#include "app/app.h"
#include "astro/clock.h"

namespace nocta {

namespace {

bool SameZone(const ZoneInfo& a, const ZoneInfo& b) {
    return a.biasMinutes == b.biasMinutes && a.standardBiasMinutes == b.standardBiasMinutes &&
           a.daylightBiasMinutes == b.daylightBiasMinutes && a.daylightNow == b.daylightNow;
}

}  // namespace

double ZoneOffsetHours(const ZoneInfo& zone) {
    double bias = zone.biasMinutes + (zone.daylightNow ? zone.daylightBiasMinutes : zone.standardBiasMinutes);
    return static_cast<float>(bias / 60);
}

std::string ZoneLetters(double standardOffsetHours, bool daylight) {
    struct Row {
        int key;
        const char* daylight;
        const char* standard;
    };
    static constexpr Row rows[] = {
        {-10, "AED", "AES"}, {-9, "ACD", "ACS"}, {-8, "AWD", "AWS"}, {-3, "MSD", "MSK"},
        {-2, "EES", "EET"},  {-1, "CES", "CET"}, {0, "BST", "GMT"},  {4, "ADT", "AST"},
        {5, "EDT", "EST"},   {6, "CDT", "CST"},  {7, "MDT", "MST"},  {8, "PDT", "PST"},
        {9, "AKD", "AKS"},   {10, "HDT", "HST"},
    };
    // Only whole-hour zones are in the table: a half-hour zone (5.5, -9.5)
    // would otherwise take the name of its whole-hour neighbour.
    double key = std::floor(standardOffsetHours);
    if (key != standardOffsetHours) return "UNK";
    for (const Row& row : rows)
        if (key == row.key) return daylight ? row.daylight : row.standard;
    return "UNK";
}

void ReadClockAndZone(App& app) {
    ProgramState& s = app.state;
    if (!s.RealTimeMode) return;
    Clock& clock = app.platform.clock;
    ZoneInfo before = clock.Zone();
    ReadSystemClock(app);
    ZoneInfo zone = clock.Zone();
    if (!SameZone(before, zone)) ReadSystemClock(app);
    if (s.GMTOffsetManual) return;
    s.GMTOffset = ZoneOffsetHours(zone);
    s.StandardGMTOffset = zone.biasMinutes / 60;
    std::string letters = ZoneLetters(s.StandardGMTOffset, zone.daylightNow);
    s.ZoneLetter1 = letters.substr(0, 1);
    s.ZoneLetter2 = letters.substr(1, 1);
    s.ZoneLetter3 = letters.substr(2, 1);
}

}  // namespace nocta
