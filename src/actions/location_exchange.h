// Location and time between the program and a GoTo telescope: downloads from
// Meade and Celestron GPS telescopes, the upload to Meade telescopes, and the
// Load window's telescope controls.
#pragma once

namespace nocta {

struct App;
struct LoadWindowModel;
struct TelescopeSettings;

bool MeadeLocation(App& app);
void CelestronGPS(App& app);
bool UploadMeade(App& app);

// Load window: its activation sets the scope load button and the load-time check box
// for the chosen telescope.
void ActivateLoadWindowScopeControls(LoadWindowModel& form, const TelescopeSettings& telescope);
void OnLoadFromScope(App& app);
void OnLoadTimeToggled(App& app, bool checked);

// Closes the Load window as its unload does (slot 3 closed).
void CloseLoadWindow(App& app);

}  // namespace nocta
