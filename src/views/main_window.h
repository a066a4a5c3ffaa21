// The main window's display operations: each formats one label (or a few
// buttons) from the part of the state it shows; the refresh in actions computes
// the values first and calls them in order.
#pragma once

#include <string>

#include "state/colour.h"

namespace nocta {

struct Appearance;
struct CatalogWindowModel;
struct ClockState;
struct ControlModel;
struct CurrentObject;
struct MainWindowModel;
struct Observer;
struct ProgramFiles;
struct SearchState;
struct SolarScratch;
struct TelescopeSettings;

// Initial captions and tooltips of every control.
void InitialiseMainWindow(MainWindowModel& form);

// An object is shown; it is the Sun, the Moon or a planet.
bool ObjectSelected(const CurrentObject& object);
bool IsBody(const CurrentObject& object);
// A search button is held down or the catalog window is open: the name labels wait.
bool SearchWindowBusy(const MainWindowModel& form, const CatalogWindowModel& catalogWindow);

// "  N" or "  S", "  W" or "  E" of the place's signs, as the place captions and the matches file show them.
std::string LatitudeHemisphere(const Observer& observer);
std::string LongitudeHemisphere(const Observer& observer);

// Display operations, one per label.
void ShowTitle(const Appearance& look, ControlModel& title);
void ShowLatitude(const Observer& observer, const Appearance& look, ControlModel& label);
void ShowLongitude(const Observer& observer, const Appearance& look, ControlModel& label);
void ShowCatalogName(const ProgramFiles& files, const Appearance& look, ControlModel& label);
// The telescope caption, the GoTo button (a telescope, real time, the object's apparent altitude
// at least one whole degree) and the SkyChart button.
void ShowScopeType(const TelescopeSettings& telescope, const CurrentObject& object, const ClockState& clock,
                   const ProgramFiles& files, const Appearance& look, MainWindowModel& form);
void ShowMagnitude(const CurrentObject& object, const Appearance& look, ControlModel& label);
void ShowName1(const CurrentObject& object, const SearchState& search, const TelescopeSettings& telescope,
               const Appearance& look, MainWindowModel& form);
// A body's Name2 to Name5 captions, built from the state's values; the log and
// the matches file quote the same texts, so each has one format.
std::string MoonPhaseCaption(const SolarScratch& solar);
std::string ElongationCaption(const CurrentObject& object, const SolarScratch& solar);
std::string MoonDistanceCaption(const CurrentObject& object);
std::string BodySizeCaption(const CurrentObject& object, const SolarScratch& solar);

void ShowName2(const CurrentObject& object, const SearchState& search, const SolarScratch& solar,
               const Appearance& look, ControlModel& label);
// `namesWait`: SearchWindowBusy; Name3 and Name5 keep what they show.
void ShowName3(const CurrentObject& object, const SolarScratch& solar, const Appearance& look, bool namesWait,
               ControlModel& label);
void ShowName4(const CurrentObject& object, const Appearance& look, ControlModel& label);
void ShowName5(const CurrentObject& object, const SolarScratch& solar, const Appearance& look, bool namesWait,
               MainWindowModel& form);
// "R.A. = " with the epoch of date, "Topocentric R.A. = " for the Moon.
void ShowRightAscension(const CurrentObject& object, const ClockState& clock, const Appearance& look,
                        ControlModel& label);
void ShowDeclination(const CurrentObject& object, const Appearance& look, ControlModel& label);
// "Altitude = " caption of object.apparentAltitude: whole degrees toward zero ("-0" just below the
// horizon) and whole minutes of object.altitudeMinutes.
std::string AltitudeCaption(const CurrentObject& object);
// The altitude caption and the Add button.
void ShowAltitude(const CurrentObject& object, const SearchState& search, const Appearance& look,
                  MainWindowModel& form);
// The azimuth caption of object.azimuth (degrees) as CarryAzimuthMinutes rounds it, with the
// compass point of the true azimuth, and the match buttons.
void ShowAzimuth(const CurrentObject& object, const SearchState& search, const Appearance& look, MainWindowModel& form);

// Blanks a label: its text in the background colour, no tooltip.
void BlankLabel(ControlModel& label, Colour backColour);

}  // namespace nocta
