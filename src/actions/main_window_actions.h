// The main window's refresh, its timer and the double-clicks on its labels.
#pragma once

namespace nocta {

struct App;

// The full refresh, in its fixed order.
void RefreshAll(App& app);
// UT, Julian date and sidereal time computed, then the GMT caption and the Observing Log button.
void RefreshUniversalTime(App& app);
// A body's place, distance and elongation computed, then its Name3 caption.
void RefreshName3(App& app);
// The object's altitude and azimuth computed, then the altitude caption and the add button.
void RefreshAltitude(App& app);
// Timer tick: date, time, then the full refresh.
void OnRefreshTick(App& app);

// Double-clicks that put a name on the clipboard.
void OnCatalogNameDoubleClicked(App& app);
void OnName1DoubleClicked(App& app);
void OnName2DoubleClicked(App& app);
void OnName3DoubleClicked(App& app);
void OnName4DoubleClicked(App& app);
void OnName5DoubleClicked(App& app);

}  // namespace nocta
