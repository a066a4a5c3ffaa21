#include "actions/clock_setting.h"

#include <cstdlib>

#include "state/app.h"

namespace nocta {

int ProgramBuildYear() { return NOCTA_RELEASE_YEAR; }

long DayNumber(int year, int month, int day) {
    // Days from 1970-01-01 (H. Hinnant's days_from_civil).
    year -= month <= 2;
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yoe = year - era * 400;
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool PlausibleDeviceDate(const UtDateTime& when, const LocalDateTime& computerNow, int buildYear) {
    if (when.year < buildYear) return false;
    long ahead =
        DayNumber(when.year, when.month, when.day) - DayNumber(computerNow.year, computerNow.month, computerNow.day);
    return ahead <= 366;
}

ClockSetResult SetClockFromDevice(Clock& clock, const UtDateTime& when) {
    if (!PlausibleDeviceDate(when, clock.Now(), ProgramBuildYear())) return ClockSetResult::Implausible;
    return clock.SetSystemClockUT(when) ? ClockSetResult::Set : ClockSetResult::Refused;
}

namespace {

struct SourceText {
    TimeSource source;
    const char* who;
    const char* likely;  // the usual cause of a wrong date from it
};

const SourceText kSources[] = {
    {TimeSource::GpsReceiver, "The GPS receiver", "a receiver with the GPS week-number rollover fault?"},
    {TimeSource::TelescopeGps, "The telescope's GPS unit", "a unit with the GPS week-number rollover fault?"},
    {TimeSource::HandController, "The telescope's hand controller", "is the hand controller's date set?"},
    {TimeSource::IndiMount, "The INDI mount", "is the mount's date set?"},
};

}  // namespace

std::string ClockNotSetMessage(ClockSetResult result, const SentDate& sent) {
    if (result == ClockSetResult::Implausible) {
        const SourceText* source = &kSources[0];
        for (const SourceText& s : kSources)
            if (s.source == sent.source) source = &s;
        return std::string(source->who) + " sent the date " + sent.text + ", which cannot be right (" + source->likely +
               "). The time was not set; the location has been taken.";
    }
    return "The system will not accept GPS Time! The time was not set; the location has been taken. "
           "To allow setting the clock, give the program the CAP_SYS_TIME capability "
           "(sudo setcap cap_sys_time+ep on the program file) or run it as root.";
}

}  // namespace nocta
