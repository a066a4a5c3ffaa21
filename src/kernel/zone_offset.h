// The zone's offset and letters from the facts of one instant.
#pragma once

#include <string>

namespace nocta {

// Hours to add to local time to give UT (west positive) from the zone's bias
// and the bias of its season (daylight or standard), both in minutes; single
// precision as the offset is stored.
double ZoneOffsetFromBias(double biasMinutes, double seasonBiasMinutes);

// The three zone letters for a standard offset in hours (west positive) and
// whether daylight saving is in effect; "UNK" for zones not in the table
// (half-hour zones among them).
std::string ZoneLetters(double standardOffsetHours, bool daylight);

}  // namespace nocta
