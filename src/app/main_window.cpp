#include "app/main_window.h"

#include <cmath>

#include "app/app.h"
#include "app/startup.h"
#include "astro/clock.h"
#include "astro/zone_now.h"
#include "astro/rise_set.h"
#include "astro/solar_system.h"
#include "astro/transforms.h"
#include "catalog/transient.h"
#include "common/text_numbers.h"

namespace nocta {

namespace {

constexpr Colour kWhite = 16777215;
constexpr const char* kClipboardTip = "Double-Click to place this name on Clipboard";

bool ObjectSelected(const ProgramState& s) { return s.ObjectStatus != 0; }
bool IsBody(const ProgramState& s) { return s.CurrentObjectKind >= 0; }

void Show(ControlModel& control, bool on) {
    control.visible = on;
    control.enabled = on;
}

// Place display shared by latitude and longitude.
std::string PlaceCaption(const ProgramState& s, double degrees, double minutes, const std::string& hemisphere) {
    const char* pattern = "0.0";
    if (s.LocationFromGPS || minutes >= 59.9995) pattern = "0.0000";
    else if (minutes >= 59.995) pattern = "0.000";
    else if (minutes >= 59.95) pattern = "0.00";
    auto shown = CarryMinutes(std::fabs(degrees), minutes, pattern);
    return TextOfNumber(shown.whole) + "° " + shown.minutes + "'" + hemisphere;
}

bool SearchWindowBusy(const App& app) {
    return app.form1.SimpleSearch.pressed || app.form1.DetailedSearch.pressed || app.catalogSelect.window.visible;
}

void SetCaption(ControlModel& label, const std::string& caption, Colour fore) {
    label.caption = caption;
    label.foreColour = fore;
}

}  // namespace

void BlankLabel(ControlModel& label, Colour backColour) {
    label.foreColour = backColour;
    label.tooltip.clear();
}

void InitialiseForm1(Form1Model& f) {
    f.title = "NOCTA+S - Real-Time Astronomy with a Graphical Interface and Scripting";
    auto button = [](ControlModel& c, const char* caption, const char* tooltip) {
        c.caption = caption;
        c.tooltip = tooltip;
    };
    button(f.DateButton, "Date", "Click to change the date");
    button(f.TimeButton, "Time", "Click to change the time");
    button(f.LatitudeButton, "Latitude", "Click to set your Latitude");
    button(f.LongitudeButton, "Longitude", "Click to set your Longitude");
    button(f.RealTime, "Back to Real Time", "Click to exit fictitious time and return to real-time operation");
    button(f.CatalogButton, "Catalog", "Click to change the object catalog");
    button(f.SimpleSearch, "Simple Search", "Click to find objects by name");
    button(f.DetailedSearch, "Detailed Search", "Click to find objects matching several criteria");
    button(f.NextMatchButton, "Next Match", "Click to find the next item matching the current  search");
    button(f.PreviousMatch, "Previous", "Click to find the previous item matching the current  search");
    button(f.WriteMatchButton, "Save Matches", "Save all matches to a text file, and go to the final matching object");
    button(f.BestOf, "Best of the Sky", "");
    button(f.ObjectButton, "Object", "Click to Specify the Position of an Object not in the Catalog");
    button(f.AddObject, "Add", "Click to add this object to the current catalog");
    button(f.Command1, "GoTo ", "Click to have your telescope Goto this object");
    button(f.Scope, "Scope", "Click to select or manage Goto telescope");
    button(f.SkyChart, "SkyChart", "Click to produce an \"Instant Sky Chart\" centered on this object");
    button(f.Command7, "Observing Log", "Click to take observing notes on this object");
    button(f.Command3, "Load", "Click to load  location and option information from a file, or load from GPS");
    button(f.Command2, "Save", "Click to save current location & options in a file");
    button(f.Help, "Help", "Click for program help");
    f.List1.tooltip = "Click to locate a Solar System object";
    button(f.Check1.control, "Night Vision", "Click to darken the screen for night vision");
    button(f.Label1, "NOCTA+S 6.12", "Click to change background color");
    button(f.Label20, "Catalog Search", "");
    button(f.LocOpt, "Location / Option / GPS", "");
    button(f.General, "General", "");
    button(f.Date, "Date", "");
    button(f.Time, "Time", "");
    button(f.gmt, "GMT", "");
    button(f.SiderealTime, "SiderealTime", "The sidereal time is the Right Ascension of the current Meridian at your location");
    button(f.Latitude, "Latitude", "");
    button(f.Longitude, "Longitude", "");
    button(f.ScopeType, "Type", "Goto scope type, Serial Port used");
    button(f.Catalog, "Catalog", kClipboardTip);
    button(f.Name1, "Name1", "Click to specify name & position of some object not in the catalogs");
    button(f.Name2label, "Name2", kClipboardTip);
    button(f.name3label, "Name3", kClipboardTip);
    button(f.Name4label, "Name4", kClipboardTip);
    button(f.Name5Label, "Name5", "The Julian date is the number of days that have passed since January 1, 4713 B.C.");
    button(f.Magnitude, "Magnitude", "");
    button(f.RightAsc, "RightAsc", "");
    button(f.Declination, "Declination", "");
    button(f.Altitude, "Altitude", "");
    button(f.Azimuth, "Azimuth", "");
    button(f.RiseTime, "RiseTime = ", "The time the object becomes visible, allows for atmospheric refraction");
    button(f.TransitTime, "TransitTime = ", "When the object crosses the meridian, its highest altitude");
    button(f.SetTime, "SetTime = ", "The time the object disappears, allows for atmospheric refraction");
}

void Label1_Change(App& app) { app.form1.Label1.foreColour = app.state.ForeColour; }

void Latitude_Change(App& app) {
    auto& s = app.state;
    s.LatitudeHemisphere = s.LatitudeSign == "-" ? "  S" : "  N";
    SetCaption(app.form1.Latitude, PlaceCaption(s, s.LatitudeDegrees, s.LatitudeMinutes, s.LatitudeHemisphere), s.ForeColour);
}

void Longitude_Change(App& app) {
    auto& s = app.state;
    s.LongitudeHemisphere = s.LongitudeSign == "-" ? "  E" : "  W";
    SetCaption(app.form1.Longitude, PlaceCaption(s, s.LongitudeDegrees, s.LongitudeMinutes, s.LongitudeHemisphere), s.ForeColour);
}

void Catalog_Change(App& app) {
    SetCaption(app.form1.Catalog, LowerCase(Left(app.state.CatalogFileName, 22)), app.state.ForeColour);
}

void ScopeType_Change(App& app) {
    auto& s = app.state;
    auto& f = app.form1;
    std::string caption = "Type= " + std::to_string(s.TelescopeType);
    if (s.TelescopeType != 0) caption += ", Com" + TextOfNumber(s.ComPort);
    SetCaption(f.ScopeType, caption, s.ForeColour);
    bool goTo = s.TelescopeType != 0 && ObjectSelected(s) && s.RealTimeMode && NumericValue(s.AltitudeText) >= 1;
    Show(f.Command1, goTo);
    if (!ObjectSelected(s)) {
        Show(f.SkyChart, false);
    } else {
        f.SkyChart.visible = true;
        f.SkyChart.enabled = s.SkyChartInstalled;
    }
}

void Magnitude_Change(App& app) {
    auto& s = app.state;
    auto& label = app.form1.Magnitude;
    if (!ObjectSelected(s)) { BlankLabel(label, s.BackColour); return; }
    label.foreColour = s.ForeColour;
    if (IsBody(s)) { label.caption.clear(); label.tooltip.clear(); return; }
    label.caption = "Mag = " + (NumericValue(s.MagnitudeText) >= 99 ? std::string("Unspecified") : s.MagnitudeText);
}

void Name1_Change(App& app) {
    auto& s = app.state;
    auto& f = app.form1;
    SetCaption(f.Name1, s.LongNameDisplay ? std::string("Long Name= ") : "Name= " + s.Name1, s.ForeColour);
    f.Name1.tooltip = (ObjectSelected(s) && !IsBody(s)) ? kClipboardTip : "";
    f.ObjectButton.tooltip = s.TelescopeType == 1
        ? "Click to Load or Specify the Position of an Object not in the Catalog"
        : "Click to Specify the Position of an Object not in the Catalog";
}

void Name2label_Change(App& app) {
    auto& s = app.state;
    auto& label = app.form1.Name2label;
    label.tooltip.clear();
    if (!ObjectSelected(s)) { BlankLabel(label, s.BackColour); return; }
    label.foreColour = s.ForeColour;
    if (s.CurrentObjectKind == kMoon) {
        label.caption = "Phase= " + s.MoonPhaseText;
    } else if (IsBody(s)) {
        label.caption = "Distance= " + s.Name2;
    } else {
        label.tooltip = kClipboardTip;
        label.caption = s.LongNameDisplay ? s.Name1 + s.Name2 : "Name2 = " + s.Name2;
    }
}

void name3label_Change(App& app) {
    auto& s = app.state;
    auto& label = app.form1.name3label;
    label.tooltip.clear();
    if (SearchWindowBusy(app)) return;
    if (!ObjectSelected(s)) { BlankLabel(label, s.BackColour); return; }
    label.foreColour = s.ForeColour;
    if (IsBody(s)) {
        ComputeSolarSystemObject(app);
        if (s.CurrentObjectKind == kSun) label.caption = "Elongation= 0";
        else if (s.CurrentObjectKind == kMoon) label.caption = "Elongation= " + s.MoonElongationText;
        else label.caption = "Elongation= " + s.Name3;
    } else {
        label.caption = "Name3 = " + s.Name3;
        label.tooltip = kClipboardTip;
    }
}

void Name4label_Change(App& app) {
    auto& s = app.state;
    auto& label = app.form1.Name4label;
    if (!ObjectSelected(s) || (IsBody(s) && s.CurrentObjectKind != kMoon)) { BlankLabel(label, s.BackColour); return; }
    label.foreColour = s.ForeColour;
    label.tooltip = kClipboardTip;
    if (s.CurrentObjectKind == kMoon) label.caption = "Dist = " + FormatDigits(s.MoonDistanceKm, "000,000.0") + " km ";
    else label.caption = "Name4 = " + s.Name4;
}

void Name5Label_Change(App& app) {
    auto& s = app.state;
    auto& f = app.form1;
    auto& label = f.Name5Label;
    if (SearchWindowBusy(app)) return;
    if (!ObjectSelected(s)) { BlankLabel(label, s.BackColour); return; }
    label.foreColour = s.ForeColour;
    if (!IsBody(s)) {
        label.caption = "Name5 = " + s.Name5;
        label.tooltip = kClipboardTip;
        return;
    }
    Show(f.WriteMatchButton, false);
    double distance = s.PlanetDistanceAU > 0 ? s.PlanetDistanceAU : 1.0;
    double size = s.PlanetSizeAt1AU[static_cast<std::size_t>(s.CurrentObjectKind) % 10] / distance;
    if (s.CurrentObjectKind == 0) {
        label.caption = "Size= " + FormatDigits(size / 60, "00.0") + "'";
    } else if (s.CurrentObjectKind == kMoon) {
        double ratio = s.MoonDistanceKm > 0 ? 384401.0 / s.MoonDistanceKm : 0;
        label.caption = "Size= " + FormatDigits(s.MoonDiameterArcmin, "00.0") + "'  " + FormatDigits(ratio, "0.00") + "x avg";
    } else if (size >= 10) {
        label.caption = "Size= " + FormatDigits(size, "00.0") + "\"";
    } else if (size >= 1) {
        label.caption = "Size= " + FormatDigits(size, "0.00") + "\"";
    } else {
        label.caption = "Size= " + FormatDigits(size, "0.000") + "''";
    }
}

void RightAsc_Change(App& app) {
    auto& s = app.state;
    auto& label = app.form1.RightAsc;
    if (!ObjectSelected(s)) { BlankLabel(label, s.BackColour); return; }
    label.foreColour = s.ForeColour;
    label.tooltip = "the Right Ascension is the number of hours the object transits after the first point of Aries";
    auto shown = CarryMinutes(s.RAHours, s.RAMinutes, "00.0");
    if (shown.whole >= 24) shown.whole -= 24;
    std::string ra = "R.A. = " + TextOfNumber(shown.whole) + "h " + shown.minutes + "m";
    label.caption = s.CurrentObjectKind == kMoon ? "Topocentric " + ra : TextOfNumber(s.EpochOfDate) + ra;
}

void Declination_Change(App& app) {
    auto& s = app.state;
    auto& label = app.form1.Declination;
    if (!ObjectSelected(s)) { BlankLabel(label, s.BackColour); return; }
    label.foreColour = s.ForeColour;
    label.tooltip = "The Declination is how far this object is north or south of the equator";
    bool negative = s.DecDegrees < 0 || s.DecSign < 0;
    auto shown = CarryMinutes(s.DecDegrees, s.DecMinutes, "00.0", negative);
    std::string sign = (shown.whole == 0 && negative) ? "-" : "";
    label.caption = "Dec = " + sign + TextOfNumber(shown.whole) + "° " + shown.minutes + "'";
}

void Altitude_Change(App& app) {
    auto& s = app.state;
    auto& f = app.form1;
    if (!ObjectSelected(s)) {
        BlankLabel(f.Altitude, s.BackColour);
        Show(f.AddObject, false);
        return;
    }
    ComputeAltAz(s);
    f.Altitude.foreColour = s.ForeColour;
    f.Altitude.tooltip = "The number of degrees this object is above (or below) the horizon";
    Show(f.AddObject, s.ObjectAddable && !IsBody(s) && !s.ObjectIsTransient && !s.TransientCatalog);
    f.Altitude.caption = "Altitude = " + s.AltitudeText + "° " + s.AltitudeMinutesText + "'";
}

void Azimuth_Change(App& app) {
    auto& s = app.state;
    auto& f = app.form1;
    bool moreStored = s.MatchCount - s.MatchCursor > 1;
    bool catalogLeft = s.CatalogOpen && !s.EndOfCatalog;
    if (!ObjectSelected(s)) {
        Show(f.NextMatchButton, false);
        Show(f.PreviousMatch, false);
        Show(f.WriteMatchButton, false);
        BlankLabel(f.Azimuth, s.BackColour);
        return;
    }
    f.Azimuth.foreColour = s.ForeColour;
    f.Azimuth.tooltip = "Object's position, degrees easward from due north";
    std::string direction = CompassPoint(s.ObjectAzimuth, s.AltitudeText);
    if (moreStored || catalogLeft) {
        f.NextMatchButton.caption = "(" + std::to_string(s.MatchCursor + 1) +
                                    (s.BestOfMode ? ") Next Suggestion" : ") Next Match");
        f.NextMatchButton.visible = true;
        if (s.TransientCatalog) {
            f.NextMatchButton.enabled = false;
            Show(f.WriteMatchButton, false);
        } else {
            f.NextMatchButton.enabled = true;
            Show(f.WriteMatchButton, true);
        }
    }
    if (s.AzimuthMinutes >= 59.5) {
        s.AzimuthMinutes = 0;
        s.ObjectAzimuth += 1;
        // A full circle is due north again, not 360°.
        if (s.ObjectAzimuth >= 360) s.ObjectAzimuth -= 360;
    }
    f.Azimuth.caption = "Azimuth = " + TextOfNumber(std::floor(s.ObjectAzimuth)) + "° " +
                        FormatDigits(s.AzimuthMinutes, "00") + "'  " + direction;
    if (!moreStored && !catalogLeft) Show(f.NextMatchButton, false);
    if (s.MatchCursor > 0) Show(f.PreviousMatch, !s.TransientCatalog);
    else Show(f.PreviousMatch, false);
}

void Form_Load(App& app) {
    auto& s = app.state;
    auto& f = app.form1;
    if (s.ExitRequested) return;
    f.backColour = s.BackColour;
    f.foreColour = s.ForeColour;
    for (ControlModel* label : {&f.Label20, &f.LocOpt, &f.General}) {
        label->backColour = s.BackColour;
        label->foreColour = s.ForeColour;
    }
    if (UpperCase(Left(s.CatalogFileName, 4)) != "FULL") {
        f.BestOf.enabled = false;
        f.BestOf.tooltip = "This button is only valid when the default FULL catalog is used ";
        f.NextMatchButton.caption = "Next Match";
    } else {
        f.BestOf.enabled = true;
        f.BestOf.tooltip = "Click to have NOCTA suggest the best objects to view right now in a small telescope";
    }
    ReadClockAndZone(app);
    Label1_Change(app);
    Time_Change(app);
    Latitude_Change(app);
    Longitude_Change(app);
    Date_Change(app);
    ScopeType_Change(app);
    Name5Label_Change(app);
    gmt_Change(app);
    SiderealTime_Change(app);
    Catalog_Change(app);
    Magnitude_Change(app);
    Name1_Change(app);
    Name2label_Change(app);
    name3label_Change(app);
    Name4label_Change(app);
    RightAsc_Change(app);
    Declination_Change(app);
    Altitude_Change(app);
    Azimuth_Change(app);
    if (ObjectSelected(s)) {
        if (!s.RiseSetValid && Right(s.MinuteText, 1) == "0" && !IsBody(s) && s.TransientCatalog) {
            UpdateFromTransientCatalog(app);
        }
        ComputeRiseTransitSet(app);
    }
    RiseTime_Change(app);
    TransitTime_Change(app);
    SetTime_Change(app);
    if (f.backColour != kWhite) {
        f.Check1.control.foreColour = s.ForeColour;
        f.Check1.control.backColour = s.BackColour;
        f.Check1.control.visible = true;
    } else {
        f.Check1.control.visible = false;
    }
    f.visible = !s.ScriptMode;
    app.platform.timer.Stop();
    ScriptDriverStep(app);
    if (!s.ExitRequested) app.platform.timer.Start();
}

void Timer1_Timer(App& app) {
    Date_Change(app);
    Time_Change(app);
    Form_Load(app);
}

void Catalog_DblClick(App& app) {
    app.platform.desktop.ClipboardClear();
    app.platform.desktop.ClipboardSetText(app.state.CatalogFileName);
}

void Name1_DblClick(App& app) {
    if (app.state.CurrentObjectKind >= 0) return;
    app.platform.desktop.ClipboardClear();
    app.platform.desktop.ClipboardSetText(app.state.Name1);
}

void Name2label_DblClick(App& app) {
    auto& s = app.state;
    if (s.CurrentObjectKind >= 0) return;
    app.platform.desktop.ClipboardClear();
    app.platform.desktop.ClipboardSetText(s.LongNameSearch ? s.Name1 + s.Name2 : s.Name2);
}

void name3label_DblClick(App& app) {
    if (app.state.CurrentObjectKind >= 0) return;
    app.platform.desktop.ClipboardClear();
    app.platform.desktop.ClipboardSetText(app.state.Name3);
}

void Name4label_DblClick(App& app) {
    app.platform.desktop.ClipboardClear();
    app.platform.desktop.ClipboardSetText(app.state.Name4);
}

void Name5Label_DblClick(App& app) {
    if (app.state.CurrentObjectKind >= 0) return;
    app.platform.desktop.ClipboardClear();
    app.platform.desktop.ClipboardSetText(app.state.Name5);
}

}  // namespace nocta
