#include "views/main_window.h"

#include <cmath>

#include "kernel/body.h"
#include "kernel/equatorial.h"
#include "kernel/horizon.h"
#include "kernel/scope_protocol.h"
#include "kernel/text_numbers.h"
#include "state/appearance.h"
#include "state/catalog_window_model.h"
#include "state/clock_state.h"
#include "state/controls.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/search_state.h"
#include "state/solar_scratch.h"
#include "state/telescope_settings.h"
#include "state/transforms.h"

namespace nocta {

namespace {

constexpr const char* kClipboardTip = "Double-Click to place this name on Clipboard";

void Show(ControlModel& control, bool on) {
    control.visible = on;
    control.enabled = on;
}

// Place display shared by latitude and longitude.
std::string PlaceCaption(const Observer& observer, double degrees, double minutes, const std::string& hemisphere) {
    const char* pattern = "0.0";
    if (observer.locationFromGps || minutes >= 59.9995)
        pattern = "0.0000";
    else if (minutes >= 59.995)
        pattern = "0.000";
    else if (minutes >= 59.95)
        pattern = "0.00";
    auto shown = CarryMinutes(std::fabs(degrees), minutes, pattern);
    return TextOfNumber(shown.whole) + "° " + shown.minutes + "'" + hemisphere;
}

void SetCaption(ControlModel& label, const std::string& caption, Colour fore) {
    label.caption = caption;
    label.foreColour = fore;
}

}  // namespace

bool SearchWindowBusy(const MainWindowModel& form, const CatalogWindowModel& catalogWindow) {
    return form.simpleSearchButton.pressed || form.detailedSearchButton.pressed || catalogWindow.window.visible;
}

bool ObjectSelected(const CurrentObject& object) { return object.source != ObjectSource::None; }
bool IsBody(const CurrentObject& object) { return object.body >= Body::Sun; }

std::string LatitudeHemisphere(const Observer& observer) { return observer.latitudeSign == "-" ? "  S" : "  N"; }
std::string LongitudeHemisphere(const Observer& observer) { return observer.longitudeSign == "-" ? "  E" : "  W"; }

void BlankLabel(ControlModel& label, Colour backColour) {
    label.foreColour = backColour;
    label.tooltip.clear();
}

void InitialiseMainWindow(MainWindowModel& f) {
    f.caption = "NOCTA+S - Real-Time Astronomy with a Graphical Interface and Scripting";
    auto button = [](ControlModel& c, const char* caption, const char* tooltip) {
        c.caption = caption;
        c.tooltip = tooltip;
    };
    button(f.dateButton, "Date", "Click to change the date");
    button(f.timeButton, "Time", "Click to change the time");
    button(f.latitudeButton, "Latitude", "Click to set your Latitude");
    button(f.longitudeButton, "Longitude", "Click to set your Longitude");
    button(f.realTimeButton, "Back to Real Time", "Click to exit fictitious time and return to real-time operation");
    button(f.catalogButton, "Catalog", "Click to change the object catalog");
    button(f.simpleSearchButton, "Simple Search", "Click to find objects by name");
    button(f.detailedSearchButton, "Detailed Search", "Click to find objects matching several criteria");
    button(f.nextMatchButton, "Next Match", "Click to find the next item matching the current  search");
    button(f.previousMatchButton, "Previous", "Click to find the previous item matching the current  search");
    button(f.saveMatchesButton, "Save Matches", "Save all matches to a text file, and go to the final matching object");
    button(f.bestOfTheSkyButton, "Best of the Sky", "");
    button(f.objectButton, "Object", "Click to Specify the Position of an Object not in the Catalog");
    button(f.addObjectButton, "Add", "Click to add this object to the current catalog");
    button(f.goToButton, "GoTo ", "Click to have your telescope Goto this object");
    button(f.scopeButton, "Scope", "Click to select or manage Goto telescope");
    button(f.skyChartButton, "SkyChart", "Click to produce an \"Instant Sky Chart\" centered on this object");
    button(f.observingLogButton, "Observing Log", "Click to take observing notes on this object");
    button(f.loadButton, "Load", "Click to load  location and option information from a file, or load from GPS");
    button(f.saveButton, "Save", "Click to save current location & options in a file");
    button(f.helpButton, "Help", "Click for program help");
    f.solarSystemList.tooltip = "Click to locate a Solar System object";
    button(f.nightVision.control, "Night Vision", "Click to darken the screen for night vision");
    button(f.precisePositions.control, "Precise positions",
           "Click for apparent places of date for your place, to the arcsecond (IAU 2006/2000A, aberration, parallax)");
    f.precisePositions.control.visible = true;
    button(f.title, "NOCTA+S 6.12", "Click to change background color");
    button(f.catalogSearchHeading, "Catalog Search", "");
    button(f.locationHeading, "Location / Option / GPS", "");
    button(f.generalNote, "General", "");
    button(f.dateLabel, "Date", "");
    button(f.timeLabel, "Time", "");
    button(f.universalTimeLabel, "GMT", "");
    button(f.siderealTimeLabel, "SiderealTime",
           "The sidereal time is the Right Ascension of the current Meridian at your location");
    button(f.latitudeLabel, "Latitude", "");
    button(f.longitudeLabel, "Longitude", "");
    button(f.scopeTypeLabel, "Type", "Goto scope type, Serial Port used");
    button(f.catalogLabel, "Catalog", kClipboardTip);
    button(f.name1Label, "Name1", "Click to specify name & position of some object not in the catalogs");
    button(f.name2Label, "Name2", kClipboardTip);
    button(f.name3Label, "Name3", kClipboardTip);
    button(f.name4Label, "Name4", kClipboardTip);
    button(f.name5Label, "Name5", "The Julian date is the number of days that have passed since January 1, 4713 B.C.");
    button(f.magnitudeLabel, "Magnitude", "");
    button(f.rightAscensionLabel, "RightAsc", "");
    button(f.declinationLabel, "Declination", "");
    button(f.altitudeLabel, "Altitude", "");
    button(f.azimuthLabel, "Azimuth", "");
    button(f.riseLabel, "RiseTime = ", "The time the object becomes visible, allows for atmospheric refraction");
    button(f.transitLabel, "TransitTime = ", "When the object crosses the meridian, its highest altitude");
    button(f.setLabel, "SetTime = ", "The time the object disappears, allows for atmospheric refraction");
}

void ShowTitle(const Appearance& look, ControlModel& title) { title.foreColour = look.foreColour; }

void ShowLatitude(const Observer& observer, const Appearance& look, ControlModel& label) {
    SetCaption(label,
               PlaceCaption(observer, observer.latitudeDegrees, observer.latitudeMinutes, LatitudeHemisphere(observer)),
               look.foreColour);
}

void ShowLongitude(const Observer& observer, const Appearance& look, ControlModel& label) {
    SetCaption(
        label,
        PlaceCaption(observer, observer.longitudeDegrees, observer.longitudeMinutes, LongitudeHemisphere(observer)),
        look.foreColour);
}

void ShowCatalogName(const ProgramFiles& files, const Appearance& look, ControlModel& label) {
    SetCaption(label, LowerCase(Left(files.catalogFileName, 22)), look.foreColour);
}

void ShowScopeType(const TelescopeSettings& telescope, const CurrentObject& object, const ClockState& clock,
                   const ProgramFiles& files, const Appearance& look, MainWindowModel& f) {
    std::string caption;
    if (telescope.protocol == ScopeProtocol::Indi) {
        caption = "Type= INDI, " + telescope.indiServer;
    } else {
        caption = "Type= " + std::to_string(ScopeProtocolNumber(telescope.protocol));
        if (telescope.protocol != ScopeProtocol::None) caption += ", Com" + TextOfNumber(telescope.comPort);
    }
    SetCaption(f.scopeTypeLabel, caption, look.foreColour);
    bool goTo = telescope.protocol != ScopeProtocol::None && ObjectSelected(object) && clock.realTime &&
                UpAtLeastOneWholeDegree(object.apparentAltitude);
    Show(f.goToButton, goTo);
    if (!ObjectSelected(object)) {
        Show(f.skyChartButton, false);
    } else {
        f.skyChartButton.visible = true;
        f.skyChartButton.enabled = files.skyChartInstalled;
    }
}

void ShowMagnitude(const CurrentObject& object, const Appearance& look, ControlModel& label) {
    if (!ObjectSelected(object)) {
        BlankLabel(label, look.backColour);
        return;
    }
    label.foreColour = look.foreColour;
    if (IsBody(object)) {
        label.caption.clear();
        label.tooltip.clear();
        return;
    }
    label.caption =
        "Mag = " + (NumericValue(object.magnitudeText) >= 99 ? std::string("Unspecified") : object.magnitudeText);
}

void ShowName1(const CurrentObject& object, const SearchState& search, const TelescopeSettings& telescope,
               const Appearance& look, MainWindowModel& f) {
    SetCaption(f.name1Label, search.longNameDisplay ? std::string("Long Name= ") : "Name= " + object.name1,
               look.foreColour);
    f.name1Label.tooltip = (ObjectSelected(object) && !IsBody(object)) ? kClipboardTip : "";
    f.objectButton.tooltip = telescope.protocol == ScopeProtocol::Celestron
                                 ? "Click to Load or Specify the Position of an Object not in the Catalog"
                                 : "Click to Specify the Position of an Object not in the Catalog";
}

std::string MoonPhaseCaption(const SolarScratch& solar) { return "Phase= " + solar.moonPhaseText; }

std::string ElongationCaption(const CurrentObject& object, const SolarScratch& solar) {
    if (object.body == Body::Sun) return "Elongation= 0";
    if (object.body == Body::Moon) return "Elongation= " + solar.moonElongationText;
    return "Elongation= " + object.name3;
}

std::string MoonDistanceCaption(const CurrentObject& object) {
    return "Dist = " + FormatDigits(object.moonDistanceKm, "000,000.0") + " km ";
}

std::string BodySizeCaption(const CurrentObject& object, const SolarScratch& solar) {
    double distance = object.planetDistanceAu > 0 ? object.planetDistanceAu : 1.0;
    double size = solar.planetSizeAt1Au[static_cast<std::size_t>(object.body) % 10] / distance;
    if (object.body == Body::Sun) return "Size= " + FormatDigits(size / 60, "00.0") + "'";
    if (object.body == Body::Moon) {
        double ratio = object.moonDistanceKm > 0 ? 384401.0 / object.moonDistanceKm : 0;
        return "Size= " + FormatDigits(object.moonDiameterArcmin, "00.0") + "'  " + FormatDigits(ratio, "0.00") +
               "x avg";
    }
    if (size >= 10) return "Size= " + FormatDigits(size, "00.0") + "\"";
    if (size >= 1) return "Size= " + FormatDigits(size, "0.00") + "\"";
    return "Size= " + FormatDigits(size, "0.000") + "''";
}

void ShowName2(const CurrentObject& object, const SearchState& search, const SolarScratch& solar,
               const Appearance& look, ControlModel& label) {
    label.tooltip.clear();
    if (!ObjectSelected(object)) {
        BlankLabel(label, look.backColour);
        return;
    }
    label.foreColour = look.foreColour;
    if (object.body == Body::Moon) {
        label.caption = MoonPhaseCaption(solar);
    } else if (IsBody(object)) {
        label.caption = "Distance= " + object.name2;
    } else {
        label.tooltip = kClipboardTip;
        label.caption = search.longNameDisplay ? object.name1 + object.name2 : "Name2 = " + object.name2;
    }
}

void ShowName3(const CurrentObject& object, const SolarScratch& solar, const Appearance& look, bool namesWait,
               ControlModel& label) {
    label.tooltip.clear();
    if (namesWait) return;
    if (!ObjectSelected(object)) {
        BlankLabel(label, look.backColour);
        return;
    }
    label.foreColour = look.foreColour;
    if (IsBody(object)) {
        label.caption = ElongationCaption(object, solar);
    } else {
        label.caption = "Name3 = " + object.name3;
        label.tooltip = kClipboardTip;
    }
}

void ShowName4(const CurrentObject& object, const Appearance& look, ControlModel& label) {
    if (!ObjectSelected(object) || (IsBody(object) && object.body != Body::Moon)) {
        BlankLabel(label, look.backColour);
        return;
    }
    label.foreColour = look.foreColour;
    label.tooltip = kClipboardTip;
    if (object.body == Body::Moon)
        label.caption = MoonDistanceCaption(object);
    else
        label.caption = "Name4 = " + object.name4;
}

void ShowName5(const CurrentObject& object, const SolarScratch& solar, const Appearance& look, bool namesWait,
               MainWindowModel& f) {
    auto& label = f.name5Label;
    if (namesWait) return;
    if (!ObjectSelected(object)) {
        BlankLabel(label, look.backColour);
        return;
    }
    label.foreColour = look.foreColour;
    if (!IsBody(object)) {
        label.caption = "Name5 = " + object.name5;
        label.tooltip = kClipboardTip;
        return;
    }
    Show(f.saveMatchesButton, false);
    label.caption = BodySizeCaption(object, solar);
}

void ShowRightAscension(const CurrentObject& object, const ClockState& clock, const Appearance& look,
                        ControlModel& label) {
    if (!ObjectSelected(object)) {
        BlankLabel(label, look.backColour);
        return;
    }
    label.foreColour = look.foreColour;
    label.tooltip = "the Right Ascension is the number of hours the object transits after the first point of Aries";
    auto shown = CarryMinutes(object.position.raHours, object.position.raMinutes, "00.0");
    if (shown.whole >= 24) shown.whole -= 24;
    std::string ra = "R.A. = " + TextOfNumber(shown.whole) + "h " + shown.minutes + "m";
    label.caption = object.body == Body::Moon ? "Topocentric " + ra : TextOfNumber(clock.epochOfDate) + ra;
}

void ShowDeclination(const CurrentObject& object, const Appearance& look, ControlModel& label) {
    if (!ObjectSelected(object)) {
        BlankLabel(label, look.backColour);
        return;
    }
    label.foreColour = look.foreColour;
    label.tooltip = "The Declination is how far this object is north or south of the equator";
    bool negative = DeclinationSouth(object.position);
    auto shown = CarryMinutes(object.position.decDegrees, object.position.decMinutes, "00.0", negative);
    std::string sign = (shown.whole == 0 && negative) ? "-" : "";
    label.caption = "Dec = " + sign + TextOfNumber(shown.whole) + "° " + shown.minutes + "'";
}

std::string AltitudeCaption(const CurrentObject& object) {
    const double altitude = object.apparentAltitude;
    std::string degrees = TextOfNumber(Trunc(altitude));
    if (Trunc(altitude) == 0 && altitude < 0) degrees[0] = '-';
    return "Altitude = " + degrees + "° " + TextOfNumber(std::floor(object.altitudeMinutes)) + "'";
}

void ShowAltitude(const CurrentObject& object, const SearchState& search, const Appearance& look, MainWindowModel& f) {
    if (!ObjectSelected(object)) {
        BlankLabel(f.altitudeLabel, look.backColour);
        Show(f.addObjectButton, false);
        return;
    }
    f.altitudeLabel.foreColour = look.foreColour;
    f.altitudeLabel.tooltip = "The number of degrees this object is above (or below) the horizon";
    Show(f.addObjectButton, object.addable && !IsBody(object) && !object.isTransient && !search.transientCatalog);
    f.altitudeLabel.caption = AltitudeCaption(object);
}

void ShowAzimuth(const CurrentObject& object, const SearchState& search, const Appearance& look, MainWindowModel& f) {
    bool moreStored = search.matchCount - search.matchCursor > 1;
    bool catalogLeft = search.catalogOpen && !search.endOfCatalog;
    if (!ObjectSelected(object)) {
        Show(f.nextMatchButton, false);
        Show(f.previousMatchButton, false);
        Show(f.saveMatchesButton, false);
        BlankLabel(f.azimuthLabel, look.backColour);
        return;
    }
    f.azimuthLabel.foreColour = look.foreColour;
    f.azimuthLabel.tooltip = "Object's position, degrees easward from due north";
    // 14° 59.7' shows as 15° 00' yet is still (N).
    std::string direction = CompassPoint(object.azimuth, object.apparentAltitude);
    if (moreStored || catalogLeft) {
        f.nextMatchButton.caption =
            "(" + std::to_string(search.matchCursor + 1) + (search.bestOfMode ? ") Next Suggestion" : ") Next Match");
        f.nextMatchButton.visible = true;
        if (search.transientCatalog) {
            f.nextMatchButton.enabled = false;
            Show(f.saveMatchesButton, false);
        } else {
            f.nextMatchButton.enabled = true;
            Show(f.saveMatchesButton, true);
        }
    }
    const ShownAzimuth shown = CarryAzimuthMinutes(object);
    f.azimuthLabel.caption =
        "Azimuth = " + TextOfNumber(shown.degrees) + "° " + FormatDigits(shown.minutes, "00") + "'  " + direction;
    if (!moreStored && !catalogLeft) Show(f.nextMatchButton, false);
    if (search.matchCursor > 0)
        Show(f.previousMatchButton, !search.transientCatalog);
    else
        Show(f.previousMatchButton, false);
}

}  // namespace nocta
