// The Earth's rotation as the IERS measured it: UT1 - TAI for every day from
// 1973 January 2 to 2023 September 16 (the last year of it predictions), compiled
// in from tables/iers_ut1.inc (its header gives the source, checksum and licence).
#pragma once

#include <optional>

namespace nocta {

// UT1 - TAI (seconds) at a Julian date of UTC: linear between the days' values at 0h UTC
// (smooth: UT1 - UTC, unlike it, has no leap-second steps). None outside the table.
std::optional<double> Ut1MinusTaiSeconds(double utcJd);

}  // namespace nocta
