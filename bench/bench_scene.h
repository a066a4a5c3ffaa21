// The scene the refresh benchmarks share: an evening at 40.1° N, 74° W on UT-5, the
// window's tables filled, and M 31 as the catalog object.
#pragma once

#include <string>

#include "actions/main_window_actions.h"
#include "kernel/angles.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/solar_system.h"
#include "support/fake_platform.h"
#include "views/main_window.h"

namespace nocta::bench {

inline void PrepareEvening(testing::TestApp& t) {
    t.clock.zone = {300, 0, -60, false};
    t.s.clock.gmtOffset = 5;
    t.s.clock.standardGmtOffset = 5;
    t.s.observer.latitude = 40.1 / kDegreesPerRadian;
    t.s.observer.latitudeDegrees = 40;
    t.s.observer.latitudeMinutes = 6;
    t.s.observer.longitude = 74 / kDegreesPerRadian;
    t.s.observer.longitudeDegrees = 74;
    InitialiseMainWindow(t.app.mainWindow);
    FillCalendarTables(t.s);
    FillSolarSystemTables(t.s);
}

// A search scene: 22:00 on 18 December 2026 at 50° N, the catalog `fileName` in `folder`.
inline void PrepareCatalogSearch(testing::TestApp& t, App& app, const std::string& folder,
                                 const std::string& fileName) {
    ProgramState& s = app.state;
    InitialiseMainWindow(app.mainWindow);
    FillCalendarTables(s);
    FillSolarSystemTables(s);
    t.clock.now = {2026, 12, 18, 22, 0, 0};
    ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
    ComputeTimes(s);
    s.observer.latitude = 50 / kDegreesPerRadian;
    s.files.appDir = folder;
    s.files.catalogDir = folder;
    s.files.catalogFileName = fileName;
}

inline void SelectM31(testing::TestApp& t) {
    t.s.object.source = ObjectSource::Record;
    t.s.object.body = Body::None;
    t.s.object.name1 = "M 31";
    t.s.object.position.raHours = 0;
    t.s.object.position.raMinutes = 44;
    t.s.object.position.decDegrees = 41;
    t.s.object.position.decMinutes = 22;
    t.s.object.riseSetValid = false;
}

}  // namespace nocta::bench
