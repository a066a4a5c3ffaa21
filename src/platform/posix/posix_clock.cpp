#include "platform/posix/posix_clock.h"

#include <algorithm>
#include <ctime>

namespace nocta {

LocalDateTime PosixClock::Now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

ZoneInfo ZoneAt(std::time_t instant) {
    tzset();
    std::tm local{};
    localtime_r(&instant, &local);
    long offsetEast = local.tm_gmtoff;  // seconds east of UT, daylight saving included
    // The zone's other offset: the first instant within about a year whose
    // daylight flag differs. Standard time is the lower of the two offsets, so
    // zones that mark winter as their daylight period (Europe/Dublin) read as
    // standard in winter and daylight in summer, like everywhere else.
    bool found = false;
    long otherEast = offsetEast;
    for (int months = 1; months <= 13 && !found; ++months) {
        std::time_t probe = instant + static_cast<std::time_t>(months) * 30 * 86400;
        std::tm other{};
        localtime_r(&probe, &other);
        if ((other.tm_isdst > 0) != (local.tm_isdst > 0)) {
            otherEast = other.tm_gmtoff;
            found = true;
        }
    }
    long standardEast = offsetEast;
    long daylightEast = offsetEast;
    if (found) {
        standardEast = std::min(offsetEast, otherEast);
        daylightEast = std::max(offsetEast, otherEast);
    } else if (local.tm_isdst > 0 && -timezone < offsetEast) {
        // Daylight saving all year: the C library still knows the standard offset.
        standardEast = -timezone;
    }
    ZoneInfo zone;
    zone.biasMinutes = -static_cast<double>(standardEast) / 60.0;
    zone.standardBiasMinutes = 0;
    zone.daylightNow = offsetEast > standardEast;
    zone.daylightBiasMinutes = zone.daylightNow ? -static_cast<double>(offsetEast - standardEast) / 60.0
                                                : -static_cast<double>(daylightEast - standardEast) / 60.0;
    return zone;
}

ZoneInfo PosixClock::Zone() { return ZoneAt(std::time(nullptr)); }

bool PosixClock::SetSystemClockUT(const UtDateTime& when) {
    std::tm ut{};
    ut.tm_year = when.year - 1900;
    ut.tm_mon = when.month - 1;
    ut.tm_mday = when.day;
    ut.tm_hour = when.hour;
    ut.tm_min = when.minute;
    ut.tm_sec = when.second;
    std::time_t seconds = timegm(&ut);
    if (seconds == static_cast<std::time_t>(-1)) return false;
    timespec ts{seconds, 0};
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

}  // namespace nocta
