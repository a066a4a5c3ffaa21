#include "actions/location_exchange.h"

#include <cmath>
#include <cstdio>

#include "actions/clock_actions.h"
#include "actions/clock_setting.h"
#include "actions/load_window.h"
#include "actions/scope_families.h"
#include "actions/scope_port.h"
#include "devices/conversation.h"
#include "devices/site_exchange.h"
#include "kernel/angles.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/comm_io.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/line_settings.h"
#include "state/load_window_model.h"
#include "state/main_window_model.h"
#include "state/observer_place.h"
#include "state/telescope_settings.h"
#include "state/telescope_window_model.h"
#include "views/clock_view.h"
#include "views/main_window.h"

namespace nocta {

namespace {

const std::string kNoResponse = "No scope response yet. Verify Connection.\n\r";

std::string WriteFailedMessage(int comPort) { return "UNABLE TO WRITE TO COM " + std::to_string(comPort); }

// A download that ended early: the port is closed; say why where the window still asks
// (`windowShown`: the Load window is still open).
void DownloadEnded(Dialogs& dialogs, const CommIO& comm, int comPort, bool windowShown, ExchangeOutcome outcome,
                   const std::string& message) {
    if (outcome == ExchangeOutcome::WriteFailed) {
        if (windowShown) ShowMessage(dialogs, WriteFailedMessage(comPort));
    } else if (outcome == ExchangeOutcome::NoAnswer) {
        ShowMessage(dialogs, NoAnswerMessage(comPort, comm.timeouts.answerWaitMs));
    } else {
        ShowMessage(dialogs, message);
    }
}

// Progress of a download goes to the Load window's status label.
ScopeLink DownloadLink(CommIO& comm, EventPump& events, std::string& statusCaption) {
    return {comm, events, [&statusCaption](const std::string& text) { statusCaption = text; }};
}

// Sets the clock, or says why it was not set (naming `sent`); true when it was.
bool SetClockUT(App& app, int year, int month, int day, int hour, int minute, int second, const SentDate& sent) {
    UtDateTime when{year, month, day, hour, minute, second};
    ClockSetResult result = SetClockFromDevice(app.platform.clock, when);
    if (result != ClockSetResult::Set) ShowMessage(app.platform.dialogs, ClockNotSetMessage(result, sent));
    app.state.clock.deviceTimeNotSet = result != ClockSetResult::Set;
    return result == ClockSetResult::Set;
}

bool Rollover(int hour, int minute, int second) { return hour == 0 && minute == 0 && second <= 2; }

void ApplyMeadeLatitude(ProgramState& s, const std::string& text) {
    SetObserverLatitude(s.observer, NumericValue(Mid(text, 1, 3)), NumericValue(Mid(text, 5, 2)),
                        Mid(text, 1, 1) == "-");
}

// Signed east negative ("-DDD*MM"), or unsigned 0 to 360 west positive.
void ApplyMeadeLongitude(ProgramState& s, const std::string& text) {
    std::string first = Mid(text, 1, 1);
    if (first == "-" || first == "+") {
        SetObserverLongitude(s.observer, NumericValue(Mid(text, 1, 4)), NumericValue(Mid(text, 6, 2)), first == "-");
        return;
    }
    double degrees = NumericValue(Mid(text, 1, 3));
    double minutes = NumericValue(Mid(text, 5, 2));
    double l = degrees + minutes / 60;
    if (l > 180) {
        l = 360 - l;
        double whole = Trunc(l);
        SetObserverLongitude(s.observer, -whole, (l - whole) * 60, true);
    } else {
        SetObserverLongitude(s.observer, degrees, minutes, false);
    }
}

// Latitude (north positive) or longitude (west positive) from a GPS angle.
void ApplyCelestronAngle(ProgramState& s, const SignedAngle& angle, bool latitude) {
    // South is the negative latitude, east the positive longitude.
    bool negativeSide = latitude ? angle.negative : !angle.negative;
    double whole = Trunc(angle.degrees);
    double minutes = (angle.degrees - whole) * 60;
    // The GPS gives decimal degrees: the radians come straight from them.
    double radians = angle.degrees / kDegreesPerRadian;
    if (negativeSide) {
        whole = -whole;
        radians = -radians;
    }
    if (latitude) {
        SetObserverLatitude(s.observer, whole, minutes, negativeSide);
        s.observer.latitude = radians;
    } else {
        SetObserverLongitude(s.observer, whole, minutes, negativeSide);
        s.observer.longitude = radians;
    }
}

}  // namespace

bool MeadeLocation(App& app) {
    ProgramState& s = app.state;
    if (!OpenScopePort(app.comm, s.telescope.comPort, kSettings9600Stop1, &app.platform.dialogs)) return false;
    MeadeSiteReplies site =
        ReadMeadeSite(DownloadLink(app.comm, app.platform.events, app.loadWindow.gpsStatusLabel.caption), [&s] {
            s.clock.deviceTimeNotSet = false;  // from here on, as the place has come
            return !s.telescope.gpsLocationOnly;
        });
    if (site.outcome != ExchangeOutcome::Done) {
        DownloadEnded(app.platform.dialogs, app.comm, s.telescope.comPort, app.loadWindow.window.visible, site.outcome,
                      site.message);
        return false;
    }
    bool withTime = site.timeAsked;
    const std::string &longitude = site.longitude, &latitude = site.latitude, &date = site.date,
                      &offsetReply = site.offset, &time = site.time;
    double offset = 0;
    if (withTime) {
        offset =
            offsetReply.size() == 6 ? NumericValue(offsetReply.substr(0, 5)) : NumericValue(offsetReply.substr(0, 3));

        int year = YearInClockCentury(s.clock, Mid(date, 7, 2));
        std::string local = MakeDateTimeText(
            static_cast<int>(NumericValue(Mid(time, 1, 2))), static_cast<int>(NumericValue(Mid(time, 4, 2))),
            static_cast<int>(NumericValue(Mid(time, 7, 2))), static_cast<int>(NumericValue(Mid(date, 1, 2))),
            static_cast<int>(NumericValue(Mid(date, 4, 2))), year);
        if (IsDaylightTime(app.platform.clock) && !s.telescope.handlesDaylightSaving) offset -= 1;
        int h = static_cast<int>(Trunc(offset));
        int m = static_cast<int>(std::lround(std::fabs(offset - h) * 60));
        std::string ut =
            offset > 0 ? AddToDateTime(local, 0, h, m, 0) : SubtractFromDateTime(local, 0, std::abs(h), m, 0);
        int utHour = static_cast<int>(NumericValue(Mid(ut, 1, 2)));
        int utMinute = static_cast<int>(NumericValue(Mid(ut, 3, 2)));
        int utSecond = static_cast<int>(NumericValue(Mid(ut, 5, 2)));
        if (Rollover(utHour, utMinute, utSecond)) {
            ShowMessage(app.platform.dialogs, "GMT rollover, possible time inconsistency. Please try again.");
            CloseScopePort(app.comm);
            return false;
        }
        ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
        ComputeTimes(s);
        double computerOffset = GetZoneOffset(app.platform.clock, app.state.clock);
        if (computerOffset != offset)
            ShowMessage(app.platform.dialogs, "Warning: Telescope GMT Offset " + PlainNumber(offset) +
                                                  " is Different from the System's " + PlainNumber(computerOffset));
        s.clock.gmtOffset = offset;
        // A clock the system will not set still leaves the place to take.
        SetClockUT(app, static_cast<int>(NumericValue(Mid(ut, 11, 4))), static_cast<int>(NumericValue(Mid(ut, 7, 2))),
                   static_cast<int>(NumericValue(Mid(ut, 9, 2))), utHour, utMinute, utSecond,
                   {TimeSource::HandController, Mid(date, 1, 8) + " (month/day/year)"});
    }

    ApplyMeadeLatitude(s, latitude.substr(0, 6));
    ApplyMeadeLongitude(s, longitude.substr(0, 7));
    s.files.configChanged = true;
    s.object.riseSetValid = false;
    s.observer.locationFromGps = s.telescope.hasGps;
    ShowLatitude(s.observer, s.appearance, app.mainWindow.latitudeLabel);
    ShowLongitude(s.observer, s.appearance, app.mainWindow.longitudeLabel);
    CloseScopePort(app.comm);
    ShowMessage(app.platform.dialogs, s.clock.deviceTimeNotSet
                                          ? "Location Successfully Loaded from Telescope; the time was not set"
                                          : "Parameters Successfully Loaded from Telescope");
    return true;
}

void CelestronGPS(App& app) {
    ProgramState& s = app.state;
    if (!s.clock.realTime) {
        ShowMessage(app.platform.dialogs, "Must be in Real-Time Mode for GPS Operation");
        return;
    }
    s.observer.locationFromGps = false;
    s.clock.deviceTimeNotSet = false;
    if (!OpenScopePort(app.comm, s.telescope.comPort, kSettings9600Stop1, &app.platform.dialogs)) return;
    app.comm.CommFlush(kScopeSlot);
    app.loadWindow.gpsStatusLabel.caption = kNoResponse + "(Scopes without GPS unit will not Respond.)";
    s.object.riseSetValid = false;

    ScopeLink link = DownloadLink(app.comm, app.platform.events, app.loadWindow.gpsStatusLabel.caption);
    auto ended = [&](ExchangeOutcome outcome, const std::string& message) {
        DownloadEnded(app.platform.dialogs, app.comm, s.telescope.comPort, app.loadWindow.window.visible, outcome,
                      message);
    };
    std::string why;
    if (ExchangeOutcome linked = WaitForCelestronGpsLink(link, why); linked != ExchangeOutcome::Done) {
        ended(linked, why);
        return;
    }
    if (!s.telescope.gpsLocationOnly) {
        CelestronGpsTime ut = ReadCelestronGpsTime(link);
        if (ut.outcome != ExchangeOutcome::Done) {
            ended(ut.outcome, ut.message);
            return;
        }
        if (Rollover(ut.hour, ut.minute, ut.second)) {
            ShowMessage(app.platform.dialogs, "GMT rollover, possible time inconsistency. Please try again.");
            app.comm.CommClose(kScopeSlot);
            return;
        }
        ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
        ComputeTimes(s);
        char sent[40];
        std::snprintf(sent, sizeof sent, "%04d-%02d-%02d", ut.year, ut.month, ut.day);
        SetClockUT(app, ut.year, ut.month, ut.day, ut.hour, ut.minute, ut.second, {TimeSource::TelescopeGps, sent});
    }
    CelestronGpsPlace place = ReadCelestronGpsPlace(link);
    if (place.outcome != ExchangeOutcome::Done) {
        ended(place.outcome, place.message);
        return;
    }
    ApplyCelestronAngle(s, place.latitude, true);
    ApplyCelestronAngle(s, place.longitude, false);
    s.observer.locationFromGps = true;
    s.files.configChanged = true;
    app.comm.CommClose(kScopeSlot);
    ShowMessage(app.platform.dialogs, s.clock.deviceTimeNotSet
                                          ? "GPS Location Successfully Loaded from Telescope; the time was not set"
                                          : "GPS Parameters Successfully Loaded from Telescope");
}

bool UploadMeade(App& app) {
    ProgramState& s = app.state;
    if (!s.clock.realTime) {
        ShowMessage(app.platform.dialogs, "Must be in Real-Time Mode to Upload Data");
        return false;
    }
    ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
    if (s.clock.hour == 23 && s.clock.minute == 59 && s.clock.second > 55) {
        ShowMessage(app.platform.dialogs, "Date rollover, possible inconsistency. Try Again");
        return false;
    }
    double offset = s.clock.gmtOffset;
    if (IsDaylightTime(app.platform.clock) && !s.telescope.handlesDaylightSaving) offset += 1;
    if (!OpenScopePort(app.comm, s.telescope.comPort, kSettings9600Stop1, &app.platform.dialogs)) return false;

    MeadeSiteUpload upload;
    // Longitude, west positive 0 to 360.
    double degrees, minutes;
    if (s.observer.longitudeDegrees >= 0 && s.observer.longitudeSignFlag > 0) {
        degrees = std::fabs(s.observer.longitudeDegrees);
        minutes = s.observer.longitudeMinutes;
    } else {
        double l = 360 - (std::fabs(s.observer.longitudeDegrees) + s.observer.longitudeMinutes / 60);
        degrees = Trunc(l);
        minutes = (l - degrees) * 60;
    }
    WholeAndMinutes lon = CarryMinutes(degrees, minutes, "00");
    upload.longitude =
        FixDecimalSeparator("#:Sg " + FormatDigits(std::fmod(lon.whole, 360.0), "000") + "*" + lon.minutes + "#");
    bool south = s.observer.latitudeDegrees < 0 || s.observer.latitudeSignFlag < 0;
    WholeAndMinutes lat = CarryMinutes(std::fabs(s.observer.latitudeDegrees), s.observer.latitudeMinutes, "00");
    upload.latitude = FixDecimalSeparator(std::string("#:St ") + (south ? "-" : "+") + FormatDigits(lat.whole, "00") +
                                          "*" + lat.minutes + "#");
    std::string sign = offset < 0 ? "-" : "+";
    upload.offset = FixDecimalSeparator("#:SG" + sign + FormatDigits(std::fabs(offset), "00.0") + "#");
    upload.offsetWhole = FixDecimalSeparator("#:SG" + sign + FormatDigits(std::fabs(offset), "00") + "#");
    upload.date = [&s] {
        return "#:SC " + FormatDigits(s.clock.month, "00") + "/" + FormatDigits(s.clock.day, "00") + "/" +
               Right(FormatDigits(s.clock.year, "0000"), 2) + "#";
    };
    upload.time = [&app, &s] {
        ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
        return "#:SL " + FormatDigits(s.clock.hour, "00") + ":" + FormatDigits(s.clock.minute, "00") + ":" +
               FormatDigits(s.clock.second, "00") + "#";
    };

    // Progress goes to the telescope window's status label.
    MeadeUploadResult result = UploadMeadeSite(
        ScopeLink{app.comm, app.platform.events,
                  [&status = app.telescopeWindow.statusLabel.caption](const std::string& text) { status = text; }},
        upload);
    if (result.outcome == ExchangeOutcome::WriteFailed) {
        bool positionCommand = result.step == UploadStep::Longitude || result.step == UploadStep::Latitude;
        bool windowOpen = app.telescopeWindow.window.visible && !app.telescopeWindow.uploadButton.enabled;
        if (!positionCommand || windowOpen) ShowMessage(app.platform.dialogs, WriteFailedMessage(s.telescope.comPort));
        return false;
    }
    if (result.outcome == ExchangeOutcome::Refused || result.outcome == ExchangeOutcome::NoAnswer) {
        ShowMessage(app.platform.dialogs, result.outcome == ExchangeOutcome::NoAnswer
                                              ? NoAnswerMessage(s.telescope.comPort, app.comm.timeouts.answerWaitMs)
                                              : result.message);
        return false;
    }
    CloseScopePort(app.comm);
    return true;
}

void ActivateLoadWindowScopeControls(LoadWindowModel& form, const TelescopeSettings& telescope) {
    ControlModel& button = form.scopeLoadButton;
    button.enabled = false;
    const ScopeFamily& family = FamilyOf(telescope.protocol);
    button.caption = family.downloadCaption;
    button.tooltip = family.downloadTooltip;
    if (family.indi) button.tooltip += telescope.indiServer;
    if (family.download) {
        button.enabled = DownloadOffered(family, telescope.hasGps);
        button.visible = button.enabled;
    }
    CheckModel& check = form.loadTimeCheck;
    check.control.caption = "Load Time From GPS or Scope";
    check.control.tooltip = "If this box is unchecked, the GPS will set the location, but not the time";
    check.checked = !telescope.gpsLocationOnly;
    ControlModel& gps = form.gpsLoadButton;
    gps.caption = "Load From GPS Device";
    gps.tooltip = "Begin the process of loading data from a hand-held GPS receiver";
}

void OnLoadTimeToggled(App& app, bool checked) {
    app.loadWindow.loadTimeCheck.checked = checked;
    app.state.telescope.gpsLocationOnly = !checked;
    app.state.files.configChanged = true;
}

void CloseLoadWindow(App& app) { OnLoadWindowClose(app); }

void OnLoadFromScope(App& app) {
    app.loadWindow.gpsLoadButton.enabled = false;
    app.loadWindow.okButton.enabled = false;
    app.loadWindow.scopeLoadButton.enabled = false;
    const ScopeFamily& family = FamilyOf(app.state.telescope.protocol);
    if (family.download) family.download(app);
    app.comm.CommClose(kScopeSlot);
    CloseLoadWindow(app);
}

}  // namespace nocta
