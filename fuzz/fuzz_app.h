// A program state on test fakes, prepared as start-up leaves it, for fuzz targets.
#pragma once

#include <memory>

#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/script_run.h"
#include "state/solar_system.h"
#include "support/fake_platform.h"
#include "views/main_window.h"

namespace nocta::fuzz {

inline std::unique_ptr<testing::TestApp> MakeApp() {
    auto t = std::make_unique<testing::TestApp>();
    t->clock.now = {2026, 12, 18, 21, 30, 5};
    t->clock.zone = {300, 0, -60, false};
    t->dialogs.maxInputs = 50;
    t->s.script.commandLineHasScript = true;
    t->s.script.active = true;
    t->s.clock.gmtOffset = 5;
    t->s.observer.latitude = 0.7;
    InitialiseMainWindow(t->app.mainWindow);
    FillCalendarTables(t->s);
    FillSolarSystemTables(t->s);
    ReadSystemClock(t->app.platform.clock, t->s.clock, t->s.object);
    ComputeTimes(t->s);
    return t;
}

}  // namespace nocta::fuzz
