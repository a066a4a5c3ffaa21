#include "actions/main_window_actions.h"

#include "actions/script_runner.h"
#include "actions/transient.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/clock.h"
#include "state/rise_set.h"
#include "views/clock_view.h"
#include "views/main_window.h"
#include "views/rise_set_view.h"

namespace nocta {

namespace {

constexpr Colour kWhite = 16777215;

}  // namespace

void RefreshAll(App& app) {
    auto& s = app.state;
    auto& f = app.mainWindow;
    if (s.ExitRequested) return;
    f.backColour = s.BackColour;
    f.foreColour = s.ForeColour;
    for (ControlModel* label : {&f.catalogSearchHeading, &f.locationHeading, &f.generalNote}) {
        label->backColour = s.BackColour;
        label->foreColour = s.ForeColour;
    }
    if (UpperCase(Left(s.CatalogFileName, 4)) != "FULL") {
        f.bestOfTheSkyButton.enabled = false;
        f.bestOfTheSkyButton.tooltip = "This button is only valid when the default FULL catalog is used ";
        f.nextMatchButton.caption = "Next Match";
    } else {
        f.bestOfTheSkyButton.enabled = true;
        f.bestOfTheSkyButton.tooltip = "Click to have NOCTA suggest the best objects to view right now in a small telescope";
    }
    ReadSystemClock(app);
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
    ShowName3(app);
    ShowName4(app);
    ShowRightAscension(app);
    ShowDeclination(app);
    ShowAltitude(app);
    ShowAzimuth(app);
    if (ObjectSelected(s)) {
        if (!s.RiseSetValid && Right(s.MinuteText, 1) == "0" && !IsBody(s) && s.TransientCatalog) {
            UpdateFromTransientCatalog(app);
        }
        ComputeRiseTransitSet(app);
    }
    ShowRiseTime(app);
    ShowTransitTime(app);
    ShowSetTime(app);
    if (f.backColour != kWhite) {
        f.nightVision.control.foreColour = s.ForeColour;
        f.nightVision.control.backColour = s.BackColour;
        f.nightVision.control.visible = true;
    } else {
        f.nightVision.control.visible = false;
    }
    f.visible = !s.ScriptMode;
    app.platform.timer.Stop();
    ScriptDriverStep(app);
    if (!s.ExitRequested) app.platform.timer.Start();
}

void OnRefreshTick(App& app) {
    ShowDate(app);
    ShowTime(app);
    RefreshAll(app);
}

void OnCatalogNameDoubleClicked(App& app) {
    app.platform.desktop.ClipboardClear();
    app.platform.desktop.ClipboardSetText(app.state.CatalogFileName);
}

void OnName1DoubleClicked(App& app) {
    if (app.state.CurrentObjectKind >= Body::Sun) return;
    app.platform.desktop.ClipboardClear();
    app.platform.desktop.ClipboardSetText(app.state.Name1);
}

void OnName2DoubleClicked(App& app) {
    auto& s = app.state;
    if (s.CurrentObjectKind >= Body::Sun) return;
    app.platform.desktop.ClipboardClear();
    app.platform.desktop.ClipboardSetText(s.LongNameSearch ? s.Name1 + s.Name2 : s.Name2);
}

void OnName3DoubleClicked(App& app) {
    if (app.state.CurrentObjectKind >= Body::Sun) return;
    app.platform.desktop.ClipboardClear();
    app.platform.desktop.ClipboardSetText(app.state.Name3);
}

void OnName4DoubleClicked(App& app) {
    app.platform.desktop.ClipboardClear();
    app.platform.desktop.ClipboardSetText(app.state.Name4);
}

void OnName5DoubleClicked(App& app) {
    if (app.state.CurrentObjectKind >= Body::Sun) return;
    app.platform.desktop.ClipboardClear();
    app.platform.desktop.ClipboardSetText(app.state.Name5);
}

}  // namespace nocta
