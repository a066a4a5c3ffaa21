#include "views/main_window.h"

#include <cmath>

#include "kernel/body.h"
#include "kernel/equatorial.h"
#include "kernel/horizon.h"
#include "kernel/scope_protocol.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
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

namespace nocta {

namespace {

constexpr const char* kClipboardTip = "Double-Click to place this name on Clipboard";

void Show(ControlModel& control, bool on) {
    control.visible = on;
    control.enabled = on;
}

// Place display shared by latitude and longitude.
std::string PlaceCaption(const ProgramState& s, double degrees, double minutes, const std::string& hemisphere) {
    const char* pattern = "0.0";
    if (s.observer.locationFromGps || minutes >= 59.9995)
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

bool SearchWindowBusy(const App& app) {
    return app.mainWindow.simpleSearchButton.pressed || app.mainWindow.detailedSearchButton.pressed ||
           app.catalogWindow.window.visible;
}

bool ObjectSelected(const ProgramState& s) { return s.object.source != ObjectSource::None; }
bool IsBody(const ProgramState& s) { return s.object.body >= Body::Sun; }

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

void ShowTitle(App& app) { app.mainWindow.title.foreColour = app.state.appearance.foreColour; }

void ShowLatitude(App& app) {
    auto& s = app.state;
    s.observer.latitudeHemisphere = s.observer.latitudeSign == "-" ? "  S" : "  N";
    SetCaption(app.mainWindow.latitudeLabel,
               PlaceCaption(s, s.observer.latitudeDegrees, s.observer.latitudeMinutes, s.observer.latitudeHemisphere),
               s.appearance.foreColour);
}

void ShowLongitude(App& app) {
    auto& s = app.state;
    s.observer.longitudeHemisphere = s.observer.longitudeSign == "-" ? "  E" : "  W";
    SetCaption(
        app.mainWindow.longitudeLabel,
        PlaceCaption(s, s.observer.longitudeDegrees, s.observer.longitudeMinutes, s.observer.longitudeHemisphere),
        s.appearance.foreColour);
}

void ShowCatalogName(App& app) {
    SetCaption(app.mainWindow.catalogLabel, LowerCase(Left(app.state.files.catalogFileName, 22)),
               app.state.appearance.foreColour);
}

void ShowScopeType(App& app) {
    auto& s = app.state;
    auto& f = app.mainWindow;
    std::string caption;
    if (s.telescope.protocol == ScopeProtocol::Indi) {
        caption = "Type= INDI, " + s.telescope.indiServer;
    } else {
        caption = "Type= " + std::to_string(ScopeProtocolNumber(s.telescope.protocol));
        if (s.telescope.protocol != ScopeProtocol::None) caption += ", Com" + TextOfNumber(s.telescope.comPort);
    }
    SetCaption(f.scopeTypeLabel, caption, s.appearance.foreColour);
    bool goTo = s.telescope.protocol != ScopeProtocol::None && ObjectSelected(s) && s.clock.realTime &&
                NumericValue(s.object.altitudeText) >= 1;
    Show(f.goToButton, goTo);
    if (!ObjectSelected(s)) {
        Show(f.skyChartButton, false);
    } else {
        f.skyChartButton.visible = true;
        f.skyChartButton.enabled = s.files.skyChartInstalled;
    }
}

void ShowMagnitude(App& app) {
    auto& s = app.state;
    auto& label = app.mainWindow.magnitudeLabel;
    if (!ObjectSelected(s)) {
        BlankLabel(label, s.appearance.backColour);
        return;
    }
    label.foreColour = s.appearance.foreColour;
    if (IsBody(s)) {
        label.caption.clear();
        label.tooltip.clear();
        return;
    }
    label.caption =
        "Mag = " + (NumericValue(s.object.magnitudeText) >= 99 ? std::string("Unspecified") : s.object.magnitudeText);
}

void ShowName1(App& app) {
    auto& s = app.state;
    auto& f = app.mainWindow;
    SetCaption(f.name1Label, s.search.longNameDisplay ? std::string("Long Name= ") : "Name= " + s.object.name1,
               s.appearance.foreColour);
    f.name1Label.tooltip = (ObjectSelected(s) && !IsBody(s)) ? kClipboardTip : "";
    f.objectButton.tooltip = s.telescope.protocol == ScopeProtocol::Celestron
                                 ? "Click to Load or Specify the Position of an Object not in the Catalog"
                                 : "Click to Specify the Position of an Object not in the Catalog";
}

std::string MoonPhaseCaption(const ProgramState& s) { return "Phase= " + s.solar.moonPhaseText; }

std::string ElongationCaption(const ProgramState& s) {
    if (s.object.body == Body::Sun) return "Elongation= 0";
    if (s.object.body == Body::Moon) return "Elongation= " + s.solar.moonElongationText;
    return "Elongation= " + s.object.name3;
}

std::string MoonDistanceCaption(const ProgramState& s) {
    return "Dist = " + FormatDigits(s.object.moonDistanceKm, "000,000.0") + " km ";
}

std::string BodySizeCaption(const ProgramState& s) {
    double distance = s.object.planetDistanceAu > 0 ? s.object.planetDistanceAu : 1.0;
    double size = s.solar.planetSizeAt1Au[static_cast<std::size_t>(s.object.body) % 10] / distance;
    if (s.object.body == Body::Sun) return "Size= " + FormatDigits(size / 60, "00.0") + "'";
    if (s.object.body == Body::Moon) {
        double ratio = s.object.moonDistanceKm > 0 ? 384401.0 / s.object.moonDistanceKm : 0;
        return "Size= " + FormatDigits(s.object.moonDiameterArcmin, "00.0") + "'  " + FormatDigits(ratio, "0.00") +
               "x avg";
    }
    if (size >= 10) return "Size= " + FormatDigits(size, "00.0") + "\"";
    if (size >= 1) return "Size= " + FormatDigits(size, "0.00") + "\"";
    return "Size= " + FormatDigits(size, "0.000") + "''";
}

void ShowName2(App& app) {
    auto& s = app.state;
    auto& label = app.mainWindow.name2Label;
    label.tooltip.clear();
    if (!ObjectSelected(s)) {
        BlankLabel(label, s.appearance.backColour);
        return;
    }
    label.foreColour = s.appearance.foreColour;
    if (s.object.body == Body::Moon) {
        label.caption = MoonPhaseCaption(s);
    } else if (IsBody(s)) {
        label.caption = "Distance= " + s.object.name2;
    } else {
        label.tooltip = kClipboardTip;
        label.caption = s.search.longNameDisplay ? s.object.name1 + s.object.name2 : "Name2 = " + s.object.name2;
    }
}

void ShowName3(App& app) {
    auto& s = app.state;
    auto& label = app.mainWindow.name3Label;
    label.tooltip.clear();
    if (SearchWindowBusy(app)) return;
    if (!ObjectSelected(s)) {
        BlankLabel(label, s.appearance.backColour);
        return;
    }
    label.foreColour = s.appearance.foreColour;
    if (IsBody(s)) {
        label.caption = ElongationCaption(s);
    } else {
        label.caption = "Name3 = " + s.object.name3;
        label.tooltip = kClipboardTip;
    }
}

void ShowName4(App& app) {
    auto& s = app.state;
    auto& label = app.mainWindow.name4Label;
    if (!ObjectSelected(s) || (IsBody(s) && s.object.body != Body::Moon)) {
        BlankLabel(label, s.appearance.backColour);
        return;
    }
    label.foreColour = s.appearance.foreColour;
    label.tooltip = kClipboardTip;
    if (s.object.body == Body::Moon)
        label.caption = MoonDistanceCaption(s);
    else
        label.caption = "Name4 = " + s.object.name4;
}

void ShowName5(App& app) {
    auto& s = app.state;
    auto& f = app.mainWindow;
    auto& label = f.name5Label;
    if (SearchWindowBusy(app)) return;
    if (!ObjectSelected(s)) {
        BlankLabel(label, s.appearance.backColour);
        return;
    }
    label.foreColour = s.appearance.foreColour;
    if (!IsBody(s)) {
        label.caption = "Name5 = " + s.object.name5;
        label.tooltip = kClipboardTip;
        return;
    }
    Show(f.saveMatchesButton, false);
    label.caption = BodySizeCaption(s);
}

void ShowRightAscension(App& app) {
    auto& s = app.state;
    auto& label = app.mainWindow.rightAscensionLabel;
    if (!ObjectSelected(s)) {
        BlankLabel(label, s.appearance.backColour);
        return;
    }
    label.foreColour = s.appearance.foreColour;
    label.tooltip = "the Right Ascension is the number of hours the object transits after the first point of Aries";
    auto shown = CarryMinutes(s.object.position.raHours, s.object.position.raMinutes, "00.0");
    if (shown.whole >= 24) shown.whole -= 24;
    std::string ra = "R.A. = " + TextOfNumber(shown.whole) + "h " + shown.minutes + "m";
    label.caption = s.object.body == Body::Moon ? "Topocentric " + ra : TextOfNumber(s.clock.epochOfDate) + ra;
}

void ShowDeclination(App& app) {
    auto& s = app.state;
    auto& label = app.mainWindow.declinationLabel;
    if (!ObjectSelected(s)) {
        BlankLabel(label, s.appearance.backColour);
        return;
    }
    label.foreColour = s.appearance.foreColour;
    label.tooltip = "The Declination is how far this object is north or south of the equator";
    bool negative = DeclinationSouth(s.object.position);
    auto shown = CarryMinutes(s.object.position.decDegrees, s.object.position.decMinutes, "00.0", negative);
    std::string sign = (shown.whole == 0 && negative) ? "-" : "";
    label.caption = "Dec = " + sign + TextOfNumber(shown.whole) + "° " + shown.minutes + "'";
}

void ShowAltitude(App& app) {
    auto& s = app.state;
    auto& f = app.mainWindow;
    if (!ObjectSelected(s)) {
        BlankLabel(f.altitudeLabel, s.appearance.backColour);
        Show(f.addObjectButton, false);
        return;
    }
    f.altitudeLabel.foreColour = s.appearance.foreColour;
    f.altitudeLabel.tooltip = "The number of degrees this object is above (or below) the horizon";
    Show(f.addObjectButton, s.object.addable && !IsBody(s) && !s.object.isTransient && !s.search.transientCatalog);
    f.altitudeLabel.caption = "Altitude = " + s.object.altitudeText + "° " + s.object.altitudeMinutesText + "'";
}

void ShowAzimuth(App& app, double compassAzimuth) {
    auto& s = app.state;
    auto& f = app.mainWindow;
    bool moreStored = s.search.matchCount - s.search.matchCursor > 1;
    bool catalogLeft = s.search.catalogOpen && !s.search.endOfCatalog;
    if (!ObjectSelected(s)) {
        Show(f.nextMatchButton, false);
        Show(f.previousMatchButton, false);
        Show(f.saveMatchesButton, false);
        BlankLabel(f.azimuthLabel, s.appearance.backColour);
        return;
    }
    f.azimuthLabel.foreColour = s.appearance.foreColour;
    f.azimuthLabel.tooltip = "Object's position, degrees easward from due north";
    std::string direction = CompassPoint(compassAzimuth, s.object.altitudeText);
    if (moreStored || catalogLeft) {
        f.nextMatchButton.caption = "(" + std::to_string(s.search.matchCursor + 1) +
                                    (s.search.bestOfMode ? ") Next Suggestion" : ") Next Match");
        f.nextMatchButton.visible = true;
        if (s.search.transientCatalog) {
            f.nextMatchButton.enabled = false;
            Show(f.saveMatchesButton, false);
        } else {
            f.nextMatchButton.enabled = true;
            Show(f.saveMatchesButton, true);
        }
    }
    f.azimuthLabel.caption = "Azimuth = " + TextOfNumber(std::floor(s.object.azimuth)) + "° " +
                             FormatDigits(s.object.azimuthMinutes, "00") + "'  " + direction;
    if (!moreStored && !catalogLeft) Show(f.nextMatchButton, false);
    if (s.search.matchCursor > 0)
        Show(f.previousMatchButton, !s.search.transientCatalog);
    else
        Show(f.previousMatchButton, false);
}

}  // namespace nocta
