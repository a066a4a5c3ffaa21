#include "actions/main_window_actions.h"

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

}  // namespace

void RefreshName3(App& app) {
    if (!SearchWindowBusy(app) && ObjectSelected(app.state) && IsBody(app.state)) ComputeSolarSystemObject(app.state);
    ShowName3(app);
}

void RefreshAltitude(App& app) {
    if (ObjectSelected(app.state)) ComputeAltAz(app.state);
    ShowAltitude(app);
}

void RefreshAzimuth(App& app) {
    auto& s = app.state;
    double compassAzimuth = s.object.azimuth;
    if (ObjectSelected(s)) compassAzimuth = CarryAzimuthMinutes(s.object);
    ShowAzimuth(app, compassAzimuth);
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
    ShowTitle(app);
    ShowTime(app);
    ShowLatitude(app);
    ShowLongitude(app);
    ShowDate(app);
    ShowScopeType(app);
    ShowName5(app);
    ShowUniversalTime(app);
    ShowSiderealTime(app);
    ShowCatalogName(app);
    ShowMagnitude(app);
    ShowName1(app);
    ShowName2(app);
    RefreshName3(app);
    ShowName4(app);
    ShowRightAscension(app);
    ShowDeclination(app);
    RefreshAltitude(app);
    RefreshAzimuth(app);
    if (ObjectSelected(s)) {
        if (!s.object.riseSetValid && Right(s.clock.minuteText, 1) == "0" && !IsBody(s) && s.search.transientCatalog) {
            UpdateFromTransientCatalog(app);
        }
        ComputeRiseTransitSet(app.state);
    }
    ShowRiseTime(app);
    ShowTransitTime(app);
    ShowSetTime(app);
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
    ShowDate(app);
    ShowTime(app);
    RefreshAll(app);
    WatchSlew(app);
}

namespace {

void CopyToClipboard(App& app, const std::string& text) {
    app.platform.desktop.ClipboardClear();
    app.platform.desktop.ClipboardSetText(text);
}

}  // namespace

void OnCatalogNameDoubleClicked(App& app) { CopyToClipboard(app, app.state.files.catalogFileName); }

void OnName1DoubleClicked(App& app) {
    if (app.state.object.body >= Body::Sun) return;
    CopyToClipboard(app, app.state.object.name1);
}

void OnName2DoubleClicked(App& app) {
    auto& s = app.state;
    if (s.object.body >= Body::Sun) return;
    CopyToClipboard(app, s.search.longNameSearch ? s.object.name1 + s.object.name2 : s.object.name2);
}

void OnName3DoubleClicked(App& app) {
    if (app.state.object.body >= Body::Sun) return;
    CopyToClipboard(app, app.state.object.name3);
}

void OnName4DoubleClicked(App& app) { CopyToClipboard(app, app.state.object.name4); }

void OnName5DoubleClicked(App& app) {
    if (app.state.object.body >= Body::Sun) return;
    CopyToClipboard(app, app.state.object.name5);
}

}  // namespace nocta
