#include "actions/gps.h"

#include <cstdlib>
#include <vector>

#include "state/app.h"
#include "state/clock.h"
#include "actions/search.h"
#include "kernel/text_numbers.h"
#include "state/line_settings.h"
#include "devices/conversation.h"
#include "actions/location_exchange.h"
#include "kernel/nmea.h"
#include "devices/nmea_receiver.h"
#include "actions/clock_actions.h"
#include "views/clock_view.h"
#include "state/catalog_files.h"
#include "actions/gpsd_load.h"
#include "devices/port_names.h"
#include "actions/clock_setting.h"
#include "devices/gpsd_client.h"

namespace nocta {

namespace {

constexpr double kDegreesPerRadian = 57.29577957855229;

// Digits with at most one decimal point.
bool NumberField(const std::string& text) {
    int points = 0;
    for (char c : text) {
        if (c == '.') ++points;
        else if (c < '0' || c > '9') return false;
    }
    return !text.empty() && points <= 1 && text[0] != '.';
}

// A checksum "*hh" after the fields, when present, must match: a garbled
// sentence must not set the clock or the place.
bool ChecksumOk(const std::string& sentence) {
    auto star = sentence.find('*');
    if (star == std::string::npos) return true;
    unsigned sum = 0;
    for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(sentence[i]);
    std::string given = Trim(sentence.substr(star + 1, 2));
    if (given.size() != 2) return false;
    char* end = nullptr;
    unsigned long value = std::strtoul(given.c_str(), &end, 16);
    return end == given.c_str() + 2 && value == sum;
}

}  // namespace

bool ParseRMC(App& app, const std::string& sentence) {
    ProgramState& s = app.state;
    // "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"
    //  time hhmmss(.ss), status, lat ddmm.mmmm, N/S, lon dddmm.mmmm, E/W,
    //  speed, course, date ddmmyy, ...
    if (sentence.size() < 7 || sentence[0] != '$' || sentence.compare(3, 4, "RMC,") != 0) return false;
    if (!ChecksumOk(sentence)) return false;
    std::vector<std::string> fields;
    std::size_t start = 7;
    for (int i = 0; i < 9; ++i) {
        std::size_t comma = sentence.find(',', start);
        if (comma == std::string::npos) return false;
        fields.push_back(sentence.substr(start, comma - start));
        start = comma + 1;
    }
    const std::string &time = fields[0], &status = fields[1], &lat = fields[2], &ns = fields[3], &lon = fields[4],
                      &ew = fields[5], &date = fields[8];
    static const std::size_t minimum[9] = {6, 1, 6, 1, 7, 1, 0, 0, 6};
    for (int i = 0; i < 9; ++i)
        if (fields[i].size() < minimum[i]) return false;
    if (status != "A") return false;
    if (!NumberField(time) || !NumberField(lat) || !NumberField(lon) || !NumberField(date) || date.size() != 6) return false;

    int hour = static_cast<int>(NumericValue(time.substr(0, 2)));
    int minute = static_cast<int>(NumericValue(time.substr(2, 2)));
    double seconds = NumericValue(time.substr(4));
    int day = static_cast<int>(NumericValue(date.substr(0, 2)));
    int month = static_cast<int>(NumericValue(date.substr(2, 2)));
    int year = static_cast<int>(NumericValue(Left(s.clock.yearText, 2) + date.substr(4, 2)));
    double latDegrees = NumericValue(lat.substr(0, 2)), latMinutes = NumericValue(lat.substr(2));
    double lonDegrees = NumericValue(lon.substr(0, 3)), lonMinutes = NumericValue(lon.substr(3));
    if (hour > 23 || minute > 59 || day < 1 || day > 31 || month < 1 || month > 12 || latDegrees > 90 ||
        latMinutes >= 60 || lonDegrees > 180 || lonMinutes >= 60)
        return false;
    if (seconds >= 59) return false;

    // The sentence is about a second old once it is complete.
    seconds += 1;
    if (!s.telescope.gpsLocationOnly) {
        ReadSystemClock(app);
        ComputeTimes(s);
        UtDateTime when{year, month, day, hour, minute, static_cast<int>(Trunc(seconds))};
        ClockSetResult result = SetClockFromDevice(app, when);
        s.clock.deviceTimeNotSet = result != ClockSetResult::Set;
        if (s.clock.deviceTimeNotSet) ShowMessage(app, ClockNotSetMessage(result, when));
    }
    s.observer.locationFromGps = true;

    s.observer.latitudeDegrees = latDegrees;
    s.observer.latitudeMinutes = latMinutes;
    s.observer.latitudeSignFlag = 1;
    if (ns == "S") {
        s.observer.latitudeSign = "-";
        s.observer.latitudeDegrees = -s.observer.latitudeDegrees;
        if (lat.substr(0, 2) == "00") s.observer.latitudeSignFlag = -1;
    } else {
        s.observer.latitudeSign = "";
    }
    bool south = s.observer.latitudeDegrees < 0 || s.observer.latitudeSignFlag < 0;
    s.observer.latitude = (south ? s.observer.latitudeDegrees - s.observer.latitudeMinutes / 60 : s.observer.latitudeDegrees + s.observer.latitudeMinutes / 60) /
                         kDegreesPerRadian;
    if (s.observer.latitudeMinutes > 59.9999) s.observer.latitudeMinutes = 59.9999;

    s.observer.longitudeDegrees = lonDegrees;
    s.observer.longitudeMinutes = lonMinutes;
    s.observer.longitudeSignFlag = 1;
    if (ew == "E") {
        s.observer.longitudeSign = "-";
        s.observer.longitudeDegrees = -s.observer.longitudeDegrees;
        if (lonDegrees == 0) s.observer.longitudeSignFlag = -1;
    } else {
        s.observer.longitudeSign = "";
    }
    bool east = s.observer.longitudeDegrees < 0 || s.observer.longitudeSignFlag < 0;
    s.observer.longitude =
        (east ? s.observer.longitudeDegrees - s.observer.longitudeMinutes / 60 : s.observer.longitudeDegrees + s.observer.longitudeMinutes / 60) / kDegreesPerRadian;
    if (s.observer.longitudeMinutes > 59.9999) s.observer.longitudeMinutes = 59.9999;

    s.files.configChanged = true;
    s.object.riseSetValid = false;
    return true;
}

void OnLoadFromGps(App& app) {
    ProgramState& s = app.state;
    if (!s.clock.realTime) {
        ShowMessage(app, "Must be in Real-Time Mode for GPS Operation");
        CloseLoadWindow(app);
        return;
    }
    // A port mapped to gpsd needs no cable: gpsd already talks to the receiver.
    std::string mapping = app.comm.DevicePathFor(ComDeviceName(s.telescope.comPort));
    if (IsGpsdMapping(mapping)) {
        GpsdLoad(app, mapping);
        return;
    }
    std::string prompt = "Disconnect Telescope. Configure GPS interface to send NMEA 0183 V2 data, then connect GPS to COM" +
                         TextOfNumber(s.telescope.comPort) + ", using a special GPS data cable. Click 'OK' when ready";
    if (app.platform.dialogs.MessageBox(prompt, MessageButtons::OkCancel, "Connect Up GPS Device") != MessageAnswer::Ok) {
        CloseLoadWindow(app);
        return;
    }
    app.loadWindow.gpsLoadButton.enabled = false;
    app.loadWindow.scopeLoadButton.enabled = false;
    app.loadWindow.okButton.enabled = false;
    s.observer.locationFromGps = false;
    s.clock.deviceTimeNotSet = false;
    if (!OpenScopePort(app, kSettings4800Stop1)) {
        CloseLoadWindow(app);
        return;
    }
    s.object.riseSetValid = false;
    // Progress goes to the Load window's status label.
    NmeaOutcome outcome = ReadNmeaFix(
        LinkFor(app, [&app](const std::string& text) { app.loadWindow.gpsStatusLabel.caption = text; }),
        [&app](const std::string& sentence) { return ParseRMC(app, sentence); });
    if (outcome == NmeaOutcome::ReadFailed) {
        // The window was closed (its unload closed the port) or the receiver vanished.
        if (app.loadWindow.window.visible) {
            ShowMessage(app, "UNABLE TO READ FROM COM " + std::to_string(s.telescope.comPort));
            CloseLoadWindow(app);
        }
        return;
    }
    std::string text = "Successful GPS Reading. Location ";
    if (!s.telescope.gpsLocationOnly) {
        ReadSystemClock(app);
        ComputeTimes(s);
        text += s.clock.deviceTimeNotSet ? "has been set; the time was not." : "and Time have been set.";
    } else {
        text += "has been set";
    }
    ShowMessage(app, text);
    ResetSearch(app);
    CloseLoadWindow(app);
}

}  // namespace nocta
