// The computer's clock and time zone from the C library (honours TZ).
#pragma once

#include <ctime>

#include "platform/platform.h"

namespace nocta {

class PosixClock : public Clock {
public:
    LocalDateTime Now() override;
    ZoneInfo Zone() override;
    bool SetSystemClockUT(const UtDateTime& when) override;
};

// Zone facts for an instant: standard offset from the tz database, daylight from tm_isdst.
ZoneInfo ZoneAt(std::time_t instant);

}  // namespace nocta
