// The program's working state, split by concern; one object, passed by
// reference, so each test starts from a fresh one.
#pragma once

#include "state/appearance.h"
#include "state/clock_state.h"
#include "state/colour.h"
#include "state/current_object.h"
#include "state/entry_target.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/precise_positions.h"
#include "state/script_run.h"
#include "state/search_state.h"
#include "state/slew_watch.h"
#include "state/solar_scratch.h"
#include "state/telescope_settings.h"

namespace nocta {

struct ProgramState {
    ProgramFiles files;
    Observer observer;
    ClockState clock;
    CurrentObject object;
    SolarScratch solar;
    SearchState search;
    TelescopeSettings telescope;
    Appearance appearance;
    ScriptRun script;
    EntryTarget entry;
    PrecisePositions precise;
    SlewWatch slew;

    // The process is to end with exitCode (set by the script driver, start-up and shutdown).
    bool exitRequested = false;
    int exitCode = 0;
};

}  // namespace nocta
