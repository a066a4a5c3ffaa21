#include "actions/entry_window.h"

#include <array>
#include <cmath>

#include "actions/ask_until_valid.h"
#include "actions/catalog_record.h"
#include "actions/main_window_actions.h"
#include "actions/readback.h"
#include "actions/scope_port.h"
#include "actions/search.h"
#include "actions/sky_chart.h"
#include "devices/conversation.h"
#include "kernel/angles.h"
#include "kernel/body.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/appearance.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/comm_io.h"
#include "state/current_object.h"
#include "state/entry_target.h"
#include "state/entry_window_model.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/observer_place.h"
#include "state/search_state.h"
#include "state/telescope_settings.h"
#include "state/transforms.h"
#include "views/main_window.h"

namespace nocta {

namespace {

void Message(App& app, const std::string& text) { app.platform.dialogs.MessageBox(text, MessageButtons::Ok); }

void Colour(ControlModel& control, const ProgramState& s) {
    control.foreColour = s.appearance.foreColour;
    control.backColour = s.appearance.dialogBackColour;
}

void SetOption(CheckModel& option, const char* caption, const char* tooltip, const ProgramState& s) {
    option.control.caption = caption;
    option.control.tooltip = tooltip;
    option.control.visible = true;
    option.control.enabled = true;
    option.checked = false;
    Colour(option.control, s);
}

void SetText(ControlModel& box, const char* tooltip, const ProgramState& s) {
    box.caption.clear();
    box.tooltip = tooltip;
    box.visible = true;
    box.enabled = true;
    Colour(box, s);
}

void SetLabel(ControlModel& label, const char* caption, const ProgramState& s) {
    label.caption = caption;
    label.tooltip.clear();
    Colour(label, s);
}

// A fresh window for one use: colours, the fixed controls, nothing selected.
void PrepareWindow(App& app, const char* caption) {
    auto& s = app.state;
    auto& w = app.entryWindow;
    w.window.caption = caption;
    w.window.foreColour = s.appearance.foreColour;
    w.window.backColour = s.appearance.dialogBackColour;
    w.thirdOption.checked = false;
    w.thirdOption.control.caption.clear();
    w.thirdOption.control.tooltip.clear();
    w.thirdOption.control.visible = false;
    w.thirdOption.control.enabled = false;
    Colour(w.thirdOption.control, s);
    w.chartOption = CheckModel{};
    w.chartOption.control.visible = false;
    Colour(w.chartOption.control, s);
    SetLabel(w.progressLabel, "", s);
    w.okButton.caption = "OK";
    w.okButton.tooltip.clear();
    w.okButton.visible = true;
    w.okButton.enabled = true;
    Colour(w.okButton, s);
    Colour(w.cancelButton, s);
}

void SetEntryMode(ProgramState& s, bool latitude, bool longitude, bool object) {
    s.entry.latitude = latitude;
    s.entry.longitude = longitude;
    s.entry.object = object;
}

void PlaceButtonClick(App& app, bool latitude) {
    auto& s = app.state;
    auto& w = app.entryWindow;
    app.platform.timer.Stop();
    SetEntryMode(s, latitude, !latitude, false);
    if (latitude) {
        PrepareWindow(app, "Enter Degrees and Minutes of Latitude  ");
        SetOption(w.firstOption, "North", "North America and Eurasia", s);
        SetOption(w.secondOption, "South", "South America and Australia", s);
        SetText(w.firstField, "Enter Degrees of Latitude here (whole numbers only)", s);
        SetText(w.secondField, "Enter Minutes of Latitude here (decimals OK)", s);
    } else {
        PrepareWindow(app, "Enter Degrees and Minutes of Longitude  ");
        SetOption(w.firstOption, "East", "Asia, Australia, most of Europe", s);
        SetOption(w.secondOption, "West", "the Americas", s);
        SetText(w.firstField, "Enter Degrees of Longitude here (whole numbers only)", s);
        SetText(w.secondField, "Enter Minutes of Longitude here (decimals OK)", s);
    }
    SetLabel(w.firstFieldLabel, "Deg", s);
    SetLabel(w.secondFieldLabel, "Min", s);
    ResetSearch(app.state, app.mainWindow, app.search);
    w.window.visible = true;
}

void CloseWindow(App& app) {
    OnEntryWindowClose(app);
    app.entryWindow.window.visible = false;
}

// OK in the latitude or longitude mode; the window stays open on a refusal.
void PlaceOK(App& app, bool latitude) {
    auto& s = app.state;
    auto& w = app.entryWindow;
    double deg = NumericValue(w.firstField.caption);
    double min = NumericValue(w.secondField.caption);
    const char* noun = latitude ? "latitude" : "longitude";
    if (deg < 0 || deg > (latitude ? 89 : 179)) {
        Message(app, latitude ? "Degrees of latitude must be between 0 and 89"
                              : "Degrees of longitude must be between 0 and 179");
        return;
    }
    if (deg != std::trunc(deg)) {
        Message(app, "Enter Whole Number of Degrees Only");
        return;
    }
    if (min < 0 || min >= 60) {
        Message(app, std::string("Minutes of ") + noun + " must be between 0 and 59.999, decimals OK");
        return;
    }
    if (!w.firstOption.checked && !w.secondOption.checked) {
        Message(app, latitude ? "Select 'North' or 'South'" : "Select 'East' or 'West'");
        return;
    }
    // South latitudes and east longitudes are the negative side.
    bool negativeSide = latitude ? w.secondOption.checked : w.firstOption.checked;
    if (negativeSide) {
        deg = -deg;
        if (deg == 0) deg = 0;  // no negative zero
    }
    if (latitude)
        SetObserverLatitude(s.observer, deg, min, negativeSide);
    else
        SetObserverLongitude(s.observer, deg, min, negativeSide);
    s.files.configChanged = true;
    s.object.riseSetValid = false;
    s.observer.locationFromGps = false;
    if (latitude)
        ShowLatitude(s.observer, s.appearance, app.mainWindow.latitudeLabel);
    else
        ShowLongitude(s.observer, s.appearance, app.mainWindow.longitudeLabel);
    CloseWindow(app);
}

void ObjectOK(App& app) {
    auto& s = app.state;
    auto& w = app.entryWindow;
    if (w.chartOption.checked) {
        // The chart gives the names: none need be typed.
        LoadFromSkyChart(app);
        CloseWindow(app);
        return;
    }
    if (!w.firstOption.checked && !w.secondOption.checked && !w.thirdOption.checked) {
        Message(app, "Choose one of the Options for getting Object Data");
        w.okButton.enabled = true;
        return;
    }
    // A name of blanks alone could never be found again.
    if (Trim(w.firstField.caption).empty()) {
        Message(app, "The Object must have at least one name!");
        w.okButton.enabled = true;
        return;
    }
    if (w.firstOption.checked) {
        EnterObjectPosition(app, EntryMode::RaDec);
    } else if (w.secondOption.checked) {
        EnterObjectPosition(app, EntryMode::AltAz);
    } else {
        w.okButton.enabled = false;
        if (!s.clock.realTime) {
            Message(app, "Must be in Real-Time Mode for Scope Load");
            CloseWindow(app);
            return;
        }
        if (LoadPositionFromScope(app)) EnterObjectPosition(app, EntryMode::FromTelescope);
    }
    CloseWindow(app);
}

// One coordinate question: asked again while out of range. False on an empty
// first answer (the entry is abandoned); inside the re-asking an empty answer is 0.
struct Range {
    double low, high;
    bool highIncluded;
    bool Holds(double v) const { return v >= low && (highIncluded ? v <= high : v < high); }
};

bool AskCoordinate(App& app, const char* prompt, const char* title, Range range, double& value,
                   std::string* text = nullptr) {
    std::string answer = app.platform.dialogs.InputBox(prompt, title, "");
    if (answer.empty()) return false;
    answer = AskAgainUntil(app.platform.dialogs, answer, {prompt, title, ""},
                           [&range](const std::string& a) { return range.Holds(NumericValue(a)); });
    value = NumericValue(answer);
    if (text) *text = answer;
    return true;
}

bool StartsWithMinus(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    return first != std::string::npos && text[first] == '-';
}

bool EnterRaDec(App& app) {
    auto& s = app.state;
    double hours, raMinutes, degrees, decMinutes;
    std::string degreesText;
    if (!AskCoordinate(app, "Enter Hours of Right Ascension of object (0 to 23 )", "Hours of Right Ascension",
                       {0, 23, true}, hours))
        return false;
    if (!AskCoordinate(app, "Enter minutes Right Ascension (0 to 59.9 ). Decimals are OK",
                       "Set Minutes of Right Ascension", {0, 60, false}, raMinutes))
        return false;
    if (!AskCoordinate(app, "Enter Declination of Object in Degrees (-90 to 90 )", "Degrees of Declination",
                       {-90, 90, true}, degrees, &degreesText))
        return false;
    if (!AskCoordinate(app, "Enter Minutes of Declination (0 to 59.9 ). Decimals are OK", "Minutes of Declination",
                       {0, 60, false}, decMinutes))
        return false;
    s.object.body = Body::None;
    s.object.position.raHours = hours;
    s.object.position.raMinutes = raMinutes;
    s.object.position.decDegrees = degrees;
    s.object.position.decMinutes = decMinutes;
    // "-0" with minutes is a declination just south of the equator.
    s.object.position.decSign = (StartsWithMinus(degreesText) && degrees == 0) ? -1 : 1;
    s.object.decText = TextOfNumber(s.object.position.decDegrees);
    if (s.object.position.decSign < 0) s.object.decText[0] = '-';
    double epoch = NumericValue(app.platform.dialogs.InputBox("Epoch of those Coordinates?", "Epoch?", "2000"));
    if (epoch == 0) epoch = 2000;
    s.object.catalogEpoch = epoch;
    // Brought to the date even when no object was shown before.
    PrecessObjectBetween(s, epoch, s.clock.epochOfDate);
    return true;
}

bool EnterAltAz(App& app) {
    auto& s = app.state;
    double altitude, altitudeMinutes, azimuth, azimuthMinutes;
    if (!AskCoordinate(app, "Enter Apparent Altitude of Object in Degrees (0 to 90 )", "Degrees of Altitude",
                       {0, 90, true}, altitude))
        return false;
    if (!AskCoordinate(app, "Enter Minutes of Altitude (0 to 59.9 ). Decimals are OK", "Minutes of Altitude",
                       {0, 60, false}, altitudeMinutes))
        return false;
    if (!AskCoordinate(app, "Enter Degrees of Azimuth of object (0 to 360 )", "Degrees of Azimuth", {0, 360, false},
                       azimuth))
        return false;
    if (!AskCoordinate(app, "Enter minutes of Azimuth (0 to 59.9 ). Decimals are OK", "Set Minutes of Azimuth",
                       {0, 60, false}, azimuthMinutes))
        return false;
    s.object.body = Body::None;
    AltAzToRaDec(s, {altitude, altitudeMinutes, azimuth, azimuthMinutes});
    // The conversion marks a declination between 0° and -1° only in object.decText.
    s.object.position.decSign = (s.object.position.decDegrees == 0 && StartsWithMinus(s.object.decText)) ? -1 : 1;
    return true;
}

}  // namespace

void OnLatitude(App& app) { PlaceButtonClick(app, true); }

void OnLongitude(App& app) { PlaceButtonClick(app, false); }

void OnObject(App& app) {
    auto& s = app.state;
    auto& w = app.entryWindow;
    SetEntryMode(s, false, false, true);
    s.search.bestOfMode = false;
    PrepareWindow(app, "Specify or Load Object's Position");
    SetOption(w.firstOption, "Specify RA and Dec", "Select if you know the object's RA and DEC", s);
    SetOption(w.secondOption, "Specify Alt and Az", "Select if you know the object's Altitude and Azimuth", s);
    w.thirdOption.control.caption = "Load Position from Scope";
    w.thirdOption.control.visible = true;
    bool scopeReads = ScopeReportsPosition(s.telescope.protocol);
    w.thirdOption.control.enabled = scopeReads;
    w.thirdOption.control.tooltip = scopeReads ? "Select to load object position from Goto Scope" : "";
    std::string why;
    bool chartHandsBack = SkyChartCanHandBack(s, why);
    w.chartOption.control.caption = "Load from Sky Chart";
    w.chartOption.control.visible = true;
    w.chartOption.control.enabled = chartHandsBack;
    w.chartOption.control.tooltip =
        chartHandsBack ? "Select to load the object selected in Stellarium or centred in KStars" : why;
    w.chartOption.checked = false;
    SetLabel(w.firstFieldLabel, "Name1", s);
    SetLabel(w.secondFieldLabel, "Name2", s);
    SetText(w.firstField, "Enter Name of Object (required)", s);
    SetText(w.secondField, "Enter Second Name of Object (optional)", s);
    w.window.visible = true;
}

void OnEntryOptionChosen(App& app, int option) {
    auto& w = app.entryWindow;
    CheckModel* options[4] = {&w.firstOption, &w.secondOption, &w.thirdOption, &w.chartOption};
    if (option < 1 || option > 4) return;
    CheckModel& chosen = *options[option - 1];
    if (!chosen.control.visible || !chosen.control.enabled) return;
    for (CheckModel* o : options) o->checked = o == &chosen;
}

void OnEntryTextChanged(App& app, int box, const std::string& text) {
    if (box == 1)
        app.entryWindow.firstField.caption = text;
    else if (box == 2)
        app.entryWindow.secondField.caption = text;
}

void OnEntryWindowOk(App& app) {
    auto& s = app.state;
    app.mainWindow.generalNote.caption.clear();
    if (s.entry.latitude)
        PlaceOK(app, true);
    else if (s.entry.longitude)
        PlaceOK(app, false);
    else if (s.entry.object)
        ObjectOK(app);
}

void OnEntryWindowClose(App& app) {
    auto& s = app.state;
    SetEntryMode(s, false, false, false);
    app.entryWindow.okButton.enabled = true;
    if (app.comm.IsOpen(kScopeSlot)) app.comm.CommClose(kScopeSlot);
    ChooseDateOrder(s);
    app.platform.timer.Start();
    app.entryWindow.window.visible = false;
}

bool EnterObjectPosition(App& app, EntryMode mode) {
    auto& dialogs = app.platform.dialogs;
    if (mode == EntryMode::RaDec && !EnterRaDec(app)) return false;
    if (mode == EntryMode::AltAz && !EnterAltAz(app)) return false;

    std::array<std::string, 5> names = {app.entryWindow.firstField.caption, app.entryWindow.secondField.caption};
    names[2] = dialogs.InputBox("Add Third Name for Object?", "Third Name?", "");
    names[3] = dialogs.InputBox("Add Fourth Name for Object?", "Fourth Name?", "");
    names[4] = dialogs.InputBox("Add Fifth Name for Object?", "Fifth Name?", "");
    MakeEnteredObjectCurrent(app, names,
                             dialogs.InputBox("Enter object's magnitude, if known", "Object's magnitude?", ""));
    return true;
}

void MakeEnteredObjectCurrent(App& app, const std::array<std::string, 5>& names, const std::string& magnitudeText) {
    auto& s = app.state;
    s.object.body = Body::None;
    app.mainWindow.solarSystemList.selected = -1;
    s.object.source = ObjectSource::Found;
    s.object.riseSetValid = false;
    s.object.name1 = Left(names[0], 12);
    s.object.name2 = Left(names[1], 12);
    s.object.name3 = Left(names[2], 12);
    s.object.name4 = Left(names[3], 12);
    s.object.name5 = Left(names[4], 12);
    s.object.magnitudeText = magnitudeText.empty() ? "99" : magnitudeText;
    s.object.magnitude = NumericValue(s.object.magnitudeText);
    CloseCatalogFile(app);
    s.search.catalogOpen = false;
    s.object.addable = true;
    // An object typed in is no transient record, whatever was shown before.
    s.object.isTransient = false;
    s.search.bestOfMode = false;
}

void OnAddObject(App& app) {
    auto& s = app.state;
    std::string question =
        "Do you want to add the object " + s.object.name1 + " to catalog " + s.files.catalogFileName + " ?";
    if (app.platform.dialogs.MessageBox(question, MessageButtons::OkCancel) != MessageAnswer::Ok) return;
    // After a failed write the object stays addable, so the user can try again.
    if (AppendCurrentObject(app)) s.object.addable = false;
    RefreshAltitude(app);
}

}  // namespace nocta
