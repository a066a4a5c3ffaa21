// Transient catalogs: one comet or asteroid, one record per hour of UT, looked
// up by the clock. A record's first name is its time stamp "MMDD HH YYYY".
#pragma once

#include <string>

#include "state/program_state.h"

namespace nocta {

struct App;

// The time stamp of the UT hour nearest to the local clock texts plus
// clock.gmtOffset (30 minutes and more round up), with the carries into day, month
// and year: 12 characters, month, day, space, hour, space, year.
std::string TransientKey(const ProgramState& s);

// Searches the current (transient) catalog for the record of the current UT
// hour and makes it the current object; true when found. Leaves the search
// buttons disabled and the catalog closed, so the next lookup starts at line 1.
bool LoadTransientPosition(App& app);

// The refresh's and the clock dialogs' call: the lookup with its result unused.
void UpdateFromTransientCatalog(App& app);

}  // namespace nocta
