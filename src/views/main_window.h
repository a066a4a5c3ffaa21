// The main window's display operations: each rebuilds one label from the
// program state (the refresh that calls them in order is in actions).
#pragma once

#include "state/colour.h"
#include "state/program_state.h"

namespace nocta {

struct App;
struct ControlModel;
struct MainWindowModel;

// Initial captions and tooltips of every control.
void InitialiseMainWindow(MainWindowModel& form);

// An object is shown; it is the Sun, the Moon or a planet.
bool ObjectSelected(const ProgramState& s);
bool IsBody(const ProgramState& s);
// A search button is held down or the catalog window is open: the name labels wait.
bool SearchWindowBusy(const App& app);

// Display operations, one per label.
void ShowTitle(App& app);
void ShowLatitude(App& app);
void ShowLongitude(App& app);
void ShowCatalogName(App& app);
void ShowScopeType(App& app);
void ShowMagnitude(App& app);
void ShowName1(App& app);
// A body's Name2 to Name5 captions, built from the state's values; the log and
// the matches file quote the same texts, so each has one format.
std::string MoonPhaseCaption(const ProgramState& s);
std::string ElongationCaption(const ProgramState& s);
std::string MoonDistanceCaption(const ProgramState& s);
std::string BodySizeCaption(const ProgramState& s);

void ShowName2(App& app);
void ShowName3(App& app);
void ShowName4(App& app);
void ShowName5(App& app);
void ShowRightAscension(App& app);
void ShowDeclination(App& app);
void ShowAltitude(App& app);
// The azimuth caption of object.azimuth and azimuthMinutes as they stand, with the compass
// point of `compassAzimuth` (degrees), and the match buttons.
void ShowAzimuth(App& app, double compassAzimuth);

// Blanks a label: its text in the background colour, no tooltip.
void BlankLabel(ControlModel& label, Colour backColour);

}  // namespace nocta
