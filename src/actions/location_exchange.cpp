#include "actions/location_exchange.h"

#include <cmath>

#include "state/app.h"
#include "state/clock.h"
#include "kernel/angles.h"
#include "kernel/text_numbers.h"
#include "state/line_settings.h"
#include "devices/conversation.h"
#include "kernel/telescope_protocol.h"
#include "views/main_window.h"
#include "actions/load_window.h"
#include "actions/clock_actions.h"
#include "views/clock_view.h"
#include "actions/clock_setting.h"

namespace nocta {

namespace {

const std::string kNoResponse = "No scope response yet. Verify Connection.\n\r";

double CapMinutes(double minutes) { return minutes > 59.9999 ? 59.9999 : minutes; }

bool LoadWindowShown(App& app) { return app.loadWindow.window.visible; }

void DownloadStatus(App& app, const std::string& text) { app.loadWindow.gpsStatusLabel.caption = text; }

void DownloadWriteFailed(App& app) {
    app.comm.CommClose(kScopeSlot);
    if (LoadWindowShown(app)) ShowMessage(app, "UNABLE TO WRITE TO COM " + std::to_string(app.state.telescope.comPort));
}

// Sets the clock, or says why it was not set; true when it was.
bool SetClockUT(App& app, int year, int month, int day, int hour, int minute, int second) {
    UtDateTime when{year, month, day, hour, minute, second};
    ClockSetResult result = SetClockFromDevice(app, when);
    if (result != ClockSetResult::Set) ShowMessage(app, ClockNotSetMessage(result, when));
    app.state.clock.deviceTimeNotSet = result != ClockSetResult::Set;
    return result == ClockSetResult::Set;
}

bool Rollover(int hour, int minute, int second) { return hour == 0 && minute == 0 && second <= 2; }

// One Meade download query until its reply has a length the step accepts.
enum class Reply { Ok, Invalid, Failed };

struct MeadeStep {
    const char* query;
    const char* status;
    int count;
    const char* invalidMessage;  // nullptr: the step never judges the "#"
};

Reply AskMeade(App& app, const MeadeStep& step, std::string& reply) {
    for (;;) {
        Pause(app, 5);
        if (app.comm.CommWrite(kScopeSlot, step.query) != 5) {
            DownloadWriteFailed(app);
            return Reply::Failed;
        }
        DownloadStatus(app, step.status);
        Pause(app, 50);
        int32_t count = step.count;
        int32_t got = app.comm.CommRead(kScopeSlot, reply, count);
        if (got <= 0) continue;  // nothing yet (or a port gone: the next write tells)
        std::string query = step.query;
        if (query == "#:Gg#") {
            if (got >= 7) return Reply::Ok;
        } else if (query == "#:GG#") {
            // A 6-byte offset that is still arriving when 4 bytes are in.
            if (got == 4 && reply[3] == '.' && !ReadRest(app, reply, 2)) continue;
            got = static_cast<int32_t>(reply.size());
            if (got == 4 || got == 6) return reply[got - 1] == '#' ? Reply::Ok : Reply::Invalid;
        } else if (got == step.count) {
            return reply[got - 1] == '#' ? Reply::Ok : Reply::Invalid;
        }
    }
}

void ApplyMeadeLatitude(ProgramState& s, const std::string& text) {
    s.observer.latitudeSignFlag = 1;
    s.observer.latitudeDegrees = NumericValue(Mid(text, 1, 3));
    s.observer.latitudeMinutes = NumericValue(Mid(text, 5, 2));
    if (Mid(text, 1, 1) == "-") {
        s.observer.latitudeSign = "-";
        if (s.observer.latitudeDegrees == 0) s.observer.latitudeSignFlag = -1;
    } else {
        s.observer.latitudeSign = "";
    }
    bool south = s.observer.latitudeDegrees < 0 || s.observer.latitudeSignFlag < 0;
    s.observer.latitude = (south ? s.observer.latitudeDegrees - s.observer.latitudeMinutes / 60 : s.observer.latitudeDegrees + s.observer.latitudeMinutes / 60) /
                         kDegreesPerRadian;
    s.observer.latitudeMinutes = CapMinutes(s.observer.latitudeMinutes);
}

void ApplyMeadeLongitude(ProgramState& s, const std::string& text) {
    s.observer.longitudeSignFlag = 1;
    std::string first = Mid(text, 1, 1);
    if (first == "-" || first == "+") {
        s.observer.longitudeDegrees = NumericValue(Mid(text, 1, 4));
        s.observer.longitudeMinutes = NumericValue(Mid(text, 6, 2));
        if (first == "-") {
            s.observer.longitudeSign = "-";
            if (s.observer.longitudeDegrees == 0) s.observer.longitudeSignFlag = -1;
            s.observer.longitude = (s.observer.longitudeDegrees - s.observer.longitudeMinutes / 60) / kDegreesPerRadian;
        } else {
            s.observer.longitudeSign = "";
            s.observer.longitude = (s.observer.longitudeDegrees + s.observer.longitudeMinutes / 60) / kDegreesPerRadian;
        }
    } else {
        double degrees = NumericValue(Mid(text, 1, 3));
        double minutes = NumericValue(Mid(text, 5, 2));
        double l = degrees + minutes / 60;
        if (l > 180) {
            l = 360 - l;
            double whole = Trunc(l);
            s.observer.longitudeMinutes = (l - whole) * 60;
            s.observer.longitudeDegrees = -whole;
            s.observer.longitudeSign = "-";
            if (whole == 0) s.observer.longitudeSignFlag = -1;
            s.observer.longitude = (s.observer.longitudeDegrees - s.observer.longitudeMinutes / 60) / kDegreesPerRadian;
        } else {
            s.observer.longitudeDegrees = degrees;
            s.observer.longitudeMinutes = minutes;
            s.observer.longitudeSign = "";
            s.observer.longitude = (degrees + minutes / 60) / kDegreesPerRadian;
        }
    }
    s.observer.longitudeMinutes = CapMinutes(s.observer.longitudeMinutes);
}

// Celestron GPS pass-through query: the data bytes, or nothing when the
// conversation ended (message shown, port closed).
enum class GpsReply { Ok, Ended };

GpsReply AskCelestron(App& app, int message, int length, std::string& data) {
    std::string frame = CelestronGPSQuery(message, length);
    for (;;) {
        app.comm.CommFlush(kScopeSlot);
        for (char c : frame) {
            Pause(app, 5);
            if (app.comm.CommWrite(kScopeSlot, std::string(1, c)) != 1) {
                DownloadWriteFailed(app);
                return GpsReply::Ended;
            }
        }
        Pause(app, 100);
        std::string reply;
        int32_t count = 16;
        if (app.comm.CommRead(kScopeSlot, reply, count) <= 0) continue;
        if (static_cast<int>(reply.size()) < length + 1 || reply[length] != '#') {
            ShowMessage(app, "Invalid Scope Response");
            app.comm.CommClose(kScopeSlot);
            return GpsReply::Ended;
        }
        data = reply.substr(0, length);
        return GpsReply::Ok;
    }
}

// Latitude (north positive) or longitude (west positive) from a GPS angle.
void ApplyCelestronAngle(ProgramState& s, const SignedAngle& angle, bool latitude) {
    // South is the negative latitude, east the positive longitude.
    bool negativeSide = latitude ? angle.negative : !angle.negative;
    double whole = Trunc(angle.degrees);
    double minutes = CapMinutes((angle.degrees - whole) * 60);
    double radians = angle.degrees / kDegreesPerRadian;
    int16_t flag = 1;
    if (negativeSide) {
        whole = -whole;
        radians = -radians;
        if (whole == 0) flag = -1;
    }
    if (latitude) {
        s.observer.latitudeDegrees = whole;
        s.observer.latitudeMinutes = minutes;
        s.observer.latitudeSign = negativeSide ? "-" : "";
        s.observer.latitudeSignFlag = flag;
        s.observer.latitude = radians;
    } else {
        s.observer.longitudeDegrees = whole;
        s.observer.longitudeMinutes = minutes;
        s.observer.longitudeSign = negativeSide ? "-" : "";
        s.observer.longitudeSignFlag = flag;
        s.observer.longitude = radians;
    }
}

// Upload: one command until the telescope answers; its first byte.
enum class UploadReply { Accepted, Refused, Failed };

UploadReply SendMeade(App& app, const std::string& command, const char* statusOnReply, bool positionCommand,
                      std::string& reply) {
    for (;;) {
        Pause(app, 5);
        if (app.comm.CommWrite(kScopeSlot, command) != static_cast<int32_t>(command.size())) {
            bool windowOpen = app.telescopeWindow.window.visible && !app.telescopeWindow.uploadButton.enabled;
            if (!positionCommand || windowOpen)
                ShowMessage(app, "UNABLE TO WRITE TO COM " + std::to_string(app.state.telescope.comPort));
            app.comm.CommClose(kScopeSlot);
            return UploadReply::Failed;
        }
        Pause(app, 100);
        int32_t count = 1;
        if (app.comm.CommRead(kScopeSlot, reply, count) <= 0) continue;
        if (statusOnReply != nullptr) app.telescopeWindow.statusLabel.caption = statusOnReply;
        return reply[0] == '1' ? UploadReply::Accepted : UploadReply::Refused;
    }
}

bool UploadRefused(App& app, const std::string& message, const std::string& reply) {
    ShowMessage(app, message + reply);
    app.comm.CommClose(kScopeSlot);
    return false;
}

}  // namespace

bool MeadeLocation(App& app) {
    ProgramState& s = app.state;
    if (!OpenScopePort(app, kSettings9600Stop1)) return false;
    app.comm.CommFlush(kScopeSlot);
    DownloadStatus(app, kNoResponse);

    std::string longitude, latitude, date, offsetReply, time;
    Reply r = AskMeade(app, {"#:Gg#", "Waiting for Scope Longitude.", 8, nullptr}, longitude);
    if (r == Reply::Failed) return false;
    r = AskMeade(app, {"#:Gt#", "Waiting for Scope Latitude.", 7, "Invalid Scope Response to Latitude Query"}, latitude);
    if (r == Reply::Failed) return false;
    if (r == Reply::Invalid) {
        ShowMessage(app, "Invalid Scope Response to Latitude Query");
        app.comm.CommClose(kScopeSlot);
        return false;
    }
    bool withTime = !s.telescope.gpsLocationOnly;
    s.clock.deviceTimeNotSet = false;
    double offset = 0;
    if (withTime) {
        const MeadeStep steps[] = {
            {"#:GC#", "Waiting for Scope Calendar Date.", 9, "Invalid Scope Response to Date Query"},
            {"#:GG#", "Waiting for Scope GMT Offset.", 4, "Invalid Scope Response to GMT Offset Query"},
            {"#:GL#", "Waiting for Scope Time.", 9, "Invalid Scope Response to Time Query"},
        };
        std::string* replies[] = {&date, &offsetReply, &time};
        for (int i = 0; i < 3; ++i) {
            r = AskMeade(app, steps[i], *replies[i]);
            if (r == Reply::Failed) return false;
            if (r == Reply::Invalid) {
                ShowMessage(app, steps[i].invalidMessage);
                app.comm.CommClose(kScopeSlot);
                return false;
            }
        }
        offset = offsetReply.size() == 6 ? NumericValue(offsetReply.substr(0, 5)) : NumericValue(offsetReply.substr(0, 3));

        std::string year = Left(s.clock.yearText, 2) + Mid(date, 7, 2);
        std::string local = MakeDateTimeText(static_cast<int>(NumericValue(Mid(time, 1, 2))),
                                             static_cast<int>(NumericValue(Mid(time, 4, 2))),
                                             static_cast<int>(NumericValue(Mid(time, 7, 2))),
                                             static_cast<int>(NumericValue(Mid(date, 1, 2))),
                                             static_cast<int>(NumericValue(Mid(date, 4, 2))), static_cast<int>(NumericValue(year)));
        if (IsDaylightTime(app) && !s.telescope.handlesDaylightSaving) offset -= 1;
        int h = static_cast<int>(Trunc(offset));
        int m = static_cast<int>(std::lround(std::fabs(offset - h) * 60));
        std::string ut = offset > 0 ? AddToDateTime(local, 0, h, m, 0) : SubtractFromDateTime(local, 0, std::abs(h), m, 0);
        int utHour = static_cast<int>(NumericValue(Mid(ut, 1, 2)));
        int utMinute = static_cast<int>(NumericValue(Mid(ut, 3, 2)));
        int utSecond = static_cast<int>(NumericValue(Mid(ut, 5, 2)));
        if (Rollover(utHour, utMinute, utSecond)) {
            ShowMessage(app, "GMT rollover, possible time inconsistency. Please try again.");
            CloseScopePort(app);
            return false;
        }
        ReadSystemClock(app);
        ComputeTimes(s);
        double computerOffset = GetZoneOffset(app);
        if (computerOffset != offset)
            ShowMessage(app, "Warning: Telescope GMT Offset " + PlainNumber(offset) + " is Different from the System's " +
                                 PlainNumber(computerOffset));
        s.clock.gmtOffset = offset;
        // A clock the system will not set still leaves the place to take.
        SetClockUT(app, static_cast<int>(NumericValue(Mid(ut, 11, 4))), static_cast<int>(NumericValue(Mid(ut, 7, 2))),
                   static_cast<int>(NumericValue(Mid(ut, 9, 2))), utHour, utMinute, utSecond);
    }

    ApplyMeadeLatitude(s, latitude.substr(0, 6));
    ApplyMeadeLongitude(s, longitude.substr(0, 7));
    s.files.configChanged = true;
    s.object.riseSetValid = false;
    s.observer.locationFromGps = s.telescope.hasGps;
    ShowLatitude(app);
    ShowLongitude(app);
    CloseScopePort(app);
    ShowMessage(app, s.clock.deviceTimeNotSet ? "Location Successfully Loaded from Telescope; the time was not set"
                                        : "Parameters Successfully Loaded from Telescope");
    return true;
}

void CelestronGPS(App& app) {
    ProgramState& s = app.state;
    if (!s.clock.realTime) {
        ShowMessage(app, "Must be in Real-Time Mode for GPS Operation");
        return;
    }
    s.observer.locationFromGps = false;
    s.clock.deviceTimeNotSet = false;
    if (!OpenScopePort(app, kSettings9600Stop1)) return;
    app.comm.CommFlush(kScopeSlot);
    DownloadStatus(app, kNoResponse + "(Scopes without GPS unit will not Respond.)");
    s.object.riseSetValid = false;

    std::string data;
    for (;;) {
        if (AskCelestron(app, 55, 1, data) == GpsReply::Ended) return;
        if (static_cast<unsigned char>(data[0]) == 1) break;
        DownloadStatus(app, "Waiting for scope to achieve GPS link");
        Pause(app, 500);
    }
    if (!s.telescope.gpsLocationOnly) {
        DownloadStatus(app, "Waiting for scope to obtain valid time from GPS");
        for (;;) {
            if (AskCelestron(app, 54, 1, data) == GpsReply::Ended) return;
            if (static_cast<unsigned char>(data[0]) == 1) break;
            Pause(app, 500);
        }
        std::string date, year, time;
        DownloadStatus(app, "Waiting for response to Date Query");
        if (AskCelestron(app, 3, 2, date) == GpsReply::Ended) return;
        DownloadStatus(app, "Waiting for response to Year Query");
        if (AskCelestron(app, 4, 2, year) == GpsReply::Ended) return;
        DownloadStatus(app, "Waiting for response to Time Query");
        if (AskCelestron(app, 51, 3, time) == GpsReply::Ended) return;
        auto byte = [](const std::string& text, int i) { return static_cast<int>(static_cast<unsigned char>(text[i])); };
        int hour = byte(time, 0), minute = byte(time, 1), second = byte(time, 2);
        if (Rollover(hour, minute, second)) {
            ShowMessage(app, "GMT rollover, possible time inconsistency. Please try again.");
            app.comm.CommClose(kScopeSlot);
            return;
        }
        ReadSystemClock(app);
        ComputeTimes(s);
        SetClockUT(app, byte(year, 0) * 256 + byte(year, 1), byte(date, 0), byte(date, 1), hour, minute, second);
    }
    std::string latitude, longitude;
    DownloadStatus(app, "Waiting for response to Latitude Query");
    if (AskCelestron(app, 1, 3, latitude) == GpsReply::Ended) return;
    DownloadStatus(app, "Waiting for response to Longitude Query");
    if (AskCelestron(app, 2, 3, longitude) == GpsReply::Ended) return;
    auto angle = [](const std::string& d) {
        return DecodeCelestronAngle(static_cast<unsigned char>(d[0]), static_cast<unsigned char>(d[1]),
                                    static_cast<unsigned char>(d[2]));
    };
    ApplyCelestronAngle(s, angle(latitude), true);
    ApplyCelestronAngle(s, angle(longitude), false);
    s.observer.locationFromGps = true;
    s.files.configChanged = true;
    app.comm.CommClose(kScopeSlot);
    ShowMessage(app, s.clock.deviceTimeNotSet ? "GPS Location Successfully Loaded from Telescope; the time was not set"
                                        : "GPS Parameters Successfully Loaded from Telescope");
}

bool UploadMeade(App& app) {
    ProgramState& s = app.state;
    if (!s.clock.realTime) {
        ShowMessage(app, "Must be in Real-Time Mode to Upload Data");
        return false;
    }
    ReadSystemClock(app);
    if (NumericValue(s.clock.hourText) == 23 && NumericValue(s.clock.minuteText) == 59 && NumericValue(s.clock.secondText) > 55) {
        ShowMessage(app, "Date rollover, possible inconsistency. Try Again");
        return false;
    }
    double offset = s.clock.gmtOffset;
    if (IsDaylightTime(app) && !s.telescope.handlesDaylightSaving) offset += 1;
    if (!OpenScopePort(app, kSettings9600Stop1)) return false;
    app.comm.CommFlush(kScopeSlot);
    app.telescopeWindow.statusLabel.caption = kNoResponse;

    std::string reply;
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
    std::string command = FixDecimalSeparator("#:Sg " + FormatDigits(std::fmod(lon.whole, 360.0), "000") + "*" + lon.minutes + "#");
    UploadReply u = SendMeade(app, command, "Waiting for Scope Response to Longitude.", true, reply);
    if (u == UploadReply::Failed) return false;
    if (u == UploadReply::Refused) return UploadRefused(app, "Invalid Scope Response to Set Longitude=", reply);

    app.telescopeWindow.statusLabel.caption = "Waiting for Scope Response to Latitude.";
    bool south = s.observer.latitudeDegrees < 0 || s.observer.latitudeSignFlag < 0;
    WholeAndMinutes lat = CarryMinutes(std::fabs(s.observer.latitudeDegrees), s.observer.latitudeMinutes, "00");
    command = FixDecimalSeparator(std::string("#:St ") + (south ? "-" : "+") + FormatDigits(lat.whole, "00") + "*" + lat.minutes + "#");
    u = SendMeade(app, command, nullptr, true, reply);
    if (u == UploadReply::Failed) return false;
    if (u == UploadReply::Refused) return UploadRefused(app, "Invalid Scope Response to Set Latitude= ", reply);

    app.telescopeWindow.statusLabel.caption = "Waiting for Scope Response to GMT Offset.";
    std::string sign = offset < 0 ? "-" : "+";
    command = FixDecimalSeparator("#:SG" + sign + FormatDigits(std::fabs(offset), "00.0") + "#");
    u = SendMeade(app, command, nullptr, false, reply);
    if (u == UploadReply::Failed) return false;
    if (u == UploadReply::Refused) {
        command = FixDecimalSeparator("#:SG" + sign + FormatDigits(std::fabs(offset), "00") + "#");
        u = SendMeade(app, command, nullptr, false, reply);
        if (u == UploadReply::Failed) return false;
        if (u == UploadReply::Refused) return UploadRefused(app, "Invalid Scope Response to Set GMT Offset= ", reply);
    }

    Pause(app, 100);
    app.telescopeWindow.statusLabel.caption = "Waiting for Scope Response to Date Upload";
    command = "#:SC " + FormatDigits(NumericValue(s.clock.monthText), "00") + "/" + FormatDigits(NumericValue(s.clock.dayText), "00") + "/" +
              Right(FormatDigits(NumericValue(s.clock.yearText), "0000"), 2) + "#";
    u = SendMeade(app, command, nullptr, false, reply);
    if (u == UploadReply::Failed) return false;
    if (u == UploadReply::Refused) return UploadRefused(app, "Invalid Scope Response to Date Upload= ", reply);

    Pause(app, 500);
    app.comm.CommFlush(kScopeSlot);  // the rest of the date reply
    app.telescopeWindow.statusLabel.caption = "Waiting for Scope Response to Time Upload.";
    ReadSystemClock(app);
    command = "#:SL " + FormatDigits(NumericValue(s.clock.hourText), "00") + ":" + FormatDigits(NumericValue(s.clock.minuteText), "00") + ":" +
              FormatDigits(NumericValue(s.clock.secondText), "00") + "#";
    u = SendMeade(app, command, nullptr, false, reply);
    if (u == UploadReply::Failed) return false;
    if (u == UploadReply::Refused) return UploadRefused(app, "Invalid Scope Response to Time Upload= ", reply);

    CloseScopePort(app);
    return true;
}

void ActivateLoadWindowScopeControls(App& app) {
    ProgramState& s = app.state;
    ControlModel& button = app.loadWindow.scopeLoadButton;
    button.enabled = false;
    if (s.telescope.protocol == ScopeProtocol::Celestron) {
        button.caption = "Load from Celestron GPS Scope";
        button.tooltip = "Begin the process of loading data from a Celestron GPS telescope";
        button.enabled = s.telescope.hasGps;
        button.visible = s.telescope.hasGps;
    } else if (s.telescope.protocol == ScopeProtocol::Meade) {
        button.caption = "Load Position from Meade Scope";
        button.tooltip = "Begin the process of loading data from a Meade Goto telescope";
        button.enabled = true;
        button.visible = true;
    } else {
        button.caption = "Load Position from Telescope";
        button.tooltip = "";
    }
    CheckModel& check = app.loadWindow.loadTimeCheck;
    check.control.caption = "Load Time From GPS or Scope";
    check.control.tooltip = "If this box is unchecked, the GPS will set the location, but not the time";
    check.checked = !s.telescope.gpsLocationOnly;
    ControlModel& gps = app.loadWindow.gpsLoadButton;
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
    if (app.state.telescope.protocol == ScopeProtocol::Celestron) CelestronGPS(app);
    else if (app.state.telescope.protocol == ScopeProtocol::Meade) MeadeLocation(app);
    app.comm.CommClose(kScopeSlot);
    CloseLoadWindow(app);
}

}  // namespace nocta
