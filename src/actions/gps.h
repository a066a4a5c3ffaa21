// A hand-held GPS receiver (NMEA 0183 RMC sentences at 4800 baud) sets the
// observer's place and the computer's clock.
#pragma once

#include <string>

#include "actions/clock_setting.h"
#include "kernel/gpsd_json.h"
#include "kernel/nmea.h"

namespace nocta {

struct App;
struct LoadWindowModel;
struct Observer;

// Load window's "Load From GPS Device".
void OnLoadFromGps(App& app);

// Before a reading: the Load window's buttons off, the place not yet from a GPS.
void BeginGpsReading(LoadWindowModel& form, Observer& observer);

// After a fix: the clock shown anew, the success message (which says when the
// clock was not set), a fresh search, the Load window closed.
void FinishGpsReading(App& app);

// One sentence "$GPRMC,..." (other talkers such as $GNRMC too): true when it
// carried a valid fix and its values were applied (the height set back to 0:
// an RMC sentence carries none).
bool ParseRMC(App& app, const std::string& sentence);
// A fix with an ISO 8601 time (gpsd's, an INDI mount's), applied as a sentence is, with its
// height above the ellipsoid (0 when it has none); a date refused names `source` and the date as sent.
bool ApplyIsoFix(App& app, const GpsdFix& fix, TimeSource source);

}  // namespace nocta
