// Setting the computer's clock from a GPS receiver or a telescope: only from a
// plausible date, and saying plainly when the system refuses.
#pragma once

#include <string>

#include "state/platform.h"

namespace nocta {

struct App;

enum class ClockSetResult { Set, Refused, Implausible };

// The year of the program's release (the date of its changelog's newest entry): no device date
// before it is believed.
int ProgramBuildYear();

// Civil date (year, month, day) to a day number, proleptic Gregorian.
long DayNumber(int year, int month, int day);

// A device's date can be believed when it is not before the program's build
// year and not more than a year after the computer's own date. Receivers
// caught by the GPS week-number rollover report dates 1024 weeks off (1999,
// or 2099 once the century is taken from the computer).
bool PlausibleDeviceDate(const UtDateTime& when, const LocalDateTime& computerNow, int buildYear);

// Sets the computer's clock to `when` (UT) when its date is plausible.
ClockSetResult SetClockFromDevice(Clock& clock, const UtDateTime& when);

// What sent a date to set the clock from.
enum class TimeSource { GpsReceiver, TelescopeGps, HandController, IndiMount };

// The date as the device sent it, and who sent it, for the message that refuses it.
struct SentDate {
    TimeSource source = TimeSource::GpsReceiver;
    std::string text;  // in the device's own layout ("12/31/99 (month/day/year)")
};

// The message for a clock that was not set: what happened (for a date refused,
// who sent which date), that the time was not set, and how to allow it.
std::string ClockNotSetMessage(ClockSetResult result, const SentDate& sent);

}  // namespace nocta
