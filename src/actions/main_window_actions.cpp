#include "actions/main_window_actions.h"

#include <cmath>

#include "actions/script_runner.h"
#include "actions/slew_watch.h"
#include "actions/transient.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/appearance.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/controls.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/platform.h"
#include "state/rise_set.h"
#include "state/script_run.h"
#include "state/search_state.h"
#include "state/solar_system.h"
#include "state/transforms.h"
#include "state/zone_now.h"
#include "views/clock_view.h"
#include "views/main_window.h"
#include "views/rise_set_view.h"

namespace nocta {

namespace {

constexpr Colour kWhite = 16777215;

// The clock's minute is a whole multiple of ten: a transient catalog's next position is due.
bool TenMinuteMark(const ClockState& clock) { return std::fmod(clock.minute, 10) == 0; }

}  // namespace

void RefreshUniversalTime(App& app) {
    ComputeTimes(app.state);
    ShowUniversalTime(app.state.clock, app.state.object, app.state.appearance, app.mainWindow);
}

void RefreshName3(App& app) {
    const bool namesWait = SearchWindowBusy(app.mainWindow, app.catalogWindow);
    if (!namesWait && ObjectSelected(app.state.object) && IsBody(app.state.object)) ComputeSolarSystemObject(app.state);
    ShowName3(app.state.object, app.state.solar, app.state.appearance, namesWait, app.mainWindow.name3Label);
}

void RefreshAltitude(App& app) {
    if (ObjectSelected(app.state.object)) ComputeAltAz(app.state);
    ShowAltitude(app.state.object, app.state.search, app.state.appearance, app.mainWindow);
}

void RefreshAll(App& app) {
    auto& s = app.state;
    auto& f = app.mainWindow;
    if (s.exitRequested) return;
    f.backColour = s.appearance.backColour;
    f.foreColour = s.appearance.foreColour;
    for (ControlModel* label : {&f.catalogSearchHeading, &f.locationHeading, &f.generalNote}) {
        label->backColour = s.appearance.backColour;
        label->foreColour = s.appearance.foreColour;
    }
    if (UpperCase(Left(s.files.catalogFileName, 4)) != "FULL") {
        f.bestOfTheSkyButton.enabled = false;
        f.bestOfTheSkyButton.tooltip = "This button is only valid when the default FULL catalog is used ";
        f.nextMatchButton.caption = "Next Match";
    } else {
        f.bestOfTheSkyButton.enabled = true;
        f.bestOfTheSkyButton.tooltip =
            "Click to have NOCTA suggest the best objects to view right now in a small telescope";
    }
    ReadClockAndZone(app.platform.clock, app.state.clock, app.state.object);
    ShowTitle(s.appearance, f.title);
    ShowTime(s.clock, s.appearance, f);
    ShowLatitude(s.observer, s.appearance, f.latitudeLabel);
    ShowLongitude(s.observer, s.appearance, f.longitudeLabel);
    ShowDate(s.clock, s.appearance, f.dateLabel);
    // The GoTo button, Name5 and the Observing Log button show the object before this refresh computes it again.
    ShowScopeType(s.telescope, s.object, s.clock, s.files, s.appearance, f);
    ShowName5(s.object, s.solar, s.appearance, SearchWindowBusy(f, app.catalogWindow), f);
    RefreshUniversalTime(app);
    ShowSiderealTime(s.clock, s.appearance, f.siderealTimeLabel);
    ShowCatalogName(s.files, s.appearance, f.catalogLabel);
    ShowMagnitude(s.object, s.appearance, f.magnitudeLabel);
    ShowName1(s.object, s.search, s.telescope, s.appearance, f);
    ShowName2(s.object, s.search, s.solar, s.appearance, f.name2Label);
    RefreshName3(app);
    ShowName4(s.object, s.appearance, f.name4Label);
    ShowRightAscension(s.object, s.clock, s.appearance, f.rightAscensionLabel);
    ShowDeclination(s.object, s.appearance, f.declinationLabel);
    RefreshAltitude(app);
    ShowAzimuth(s.object, s.search, s.appearance, f);
    if (ObjectSelected(s.object)) {
        if (!s.object.riseSetValid && TenMinuteMark(s.clock) && !IsBody(s.object) && s.search.transientCatalog) {
            UpdateFromTransientCatalog(app);
        }
        ComputeRiseTransitSet(app.state);
    }
    ShowRiseTime(s.object, s.appearance, f.riseLabel);
    ShowTransitTime(s.object, s.appearance, f.transitLabel);
    ShowSetTime(s.object, s.appearance, f.setLabel);
    if (f.backColour != kWhite) {
        f.nightVision.control.foreColour = s.appearance.foreColour;
        f.nightVision.control.backColour = s.appearance.backColour;
        f.nightVision.control.visible = true;
    } else {
        f.nightVision.control.visible = false;
    }
    f.visible = !s.script.active;
    app.platform.timer.Stop();
    ScriptDriverStep(app);
    if (!s.exitRequested) app.platform.timer.Start();
}

void OnRefreshTick(App& app) {
    ShowDate(app.state.clock, app.state.appearance, app.mainWindow.dateLabel);
    ShowTime(app.state.clock, app.state.appearance, app.mainWindow);
    RefreshAll(app);
    WatchSlew(app);
}

namespace {

void CopyToClipboard(Desktop& desktop, const std::string& text) {
    desktop.ClipboardClear();
    desktop.ClipboardSetText(text);
}

}  // namespace

void OnCatalogNameDoubleClicked(App& app) { CopyToClipboard(app.platform.desktop, app.state.files.catalogFileName); }

void OnName1DoubleClicked(App& app) {
    if (app.state.object.body >= Body::Sun) return;
    CopyToClipboard(app.platform.desktop, app.state.object.name1);
}

void OnName2DoubleClicked(App& app) {
    auto& s = app.state;
    if (s.object.body >= Body::Sun) return;
    CopyToClipboard(app.platform.desktop, s.search.longNameSearch ? s.object.name1 + s.object.name2 : s.object.name2);
}

void OnName3DoubleClicked(App& app) {
    if (app.state.object.body >= Body::Sun) return;
    CopyToClipboard(app.platform.desktop, app.state.object.name3);
}

void OnName4DoubleClicked(App& app) { CopyToClipboard(app.platform.desktop, app.state.object.name4); }

void OnName5DoubleClicked(App& app) {
    if (app.state.object.body >= Body::Sun) return;
    CopyToClipboard(app.platform.desktop, app.state.object.name5);
}

}  // namespace nocta
