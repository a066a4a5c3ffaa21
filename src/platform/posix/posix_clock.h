// The computer's clock and time zone from the C library (honours TZ).
#pragma once

#include <ctime>

#include "state/platform.h"

namespace nocta {

class PosixClock : public Clock {
public:
    LocalDateTime Now() override;
    ZoneInfo Zone() override;
    bool SetSystemClockUT(const UtDateTime& when) override;
};

// Zone facts for an instant from the tz database: standard time is the lower of
// the zone's two offsets within a year, daylight saving the higher one.
ZoneInfo ZoneAt(std::time_t instant);

}  // namespace nocta
