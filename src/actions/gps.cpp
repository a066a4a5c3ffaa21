#include "actions/gps.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "actions/clock_actions.h"
#include "actions/clock_setting.h"
#include "actions/gpsd_load.h"
#include "actions/location_exchange.h"
#include "actions/scope_port.h"
#include "actions/search.h"
#include "devices/conversation.h"
#include "devices/gpsd_client.h"
#include "devices/nmea_receiver.h"
#include "devices/port_names.h"
#include "kernel/angles.h"
#include "kernel/nmea.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/catalog_files.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/comm_io.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/line_settings.h"
#include "state/load_window_model.h"
#include "state/observer_place.h"
#include "state/telescope_settings.h"
#include "views/clock_view.h"

namespace nocta {

namespace {

// The sentence's fix applied, with the device's height above the ellipsoid (0, unknown, when it
// gave none); `fullYear` (when above 0) is the year as the device sent it in full, otherwise the
// computer's century completes the sentence's two digits.
bool ApplyRmc(App& app, const std::string& sentence, const SentDate& sent, int fullYear,
              std::optional<double> ellipsoidHeightMetres) {
    ProgramState& s = app.state;
    std::optional<RmcFix> fix = ParseRmc(sentence);
    if (!fix) return false;
    int year = fullYear > 0 ? fullYear : YearInClockCentury(s.clock, fix->yearDigits);

    // The sentence is about a second old once it is complete.
    double seconds = fix->seconds + 1;
    if (!s.telescope.gpsLocationOnly) {
        ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
        ComputeTimes(s);
        UtDateTime when{year, fix->month, fix->day, fix->hour, fix->minute, static_cast<int>(Trunc(seconds))};
        ClockSetResult result = SetClockFromDevice(app.platform.clock, when);
        s.clock.deviceTimeNotSet = result != ClockSetResult::Set;
        if (s.clock.deviceTimeNotSet) {
            SentDate named = sent;
            if (named.text.empty()) {
                char field[40];
                std::snprintf(field, sizeof field, "%02d%02d%s (day, month, year)", fix->day, fix->month,
                              fix->yearDigits.c_str());
                named.text = field;
            }
            ShowMessage(app.platform.dialogs, ClockNotSetMessage(result, named));
        }
    }
    s.observer.locationFromGps = true;
    SetObserverLatitude(s.observer, fix->south ? -fix->latitudeDegrees : fix->latitudeDegrees, fix->latitudeMinutes,
                        fix->south, fix->latitudeZeroDegrees);
    SetObserverLongitude(s.observer, fix->east ? -fix->longitudeDegrees : fix->longitudeDegrees, fix->longitudeMinutes,
                         fix->east);
    s.observer.heightMetres = ellipsoidHeightMetres.value_or(0);
    s.files.configChanged = true;
    s.object.riseSetValid = false;
    return true;
}

}  // namespace

bool ParseRMC(App& app, const std::string& sentence) { return ApplyRmc(app, sentence, {}, 0, std::nullopt); }

bool ApplyIsoFix(App& app, const GpsdFix& fix, TimeSource source) {
    // The full year as sent: the sentence keeps only two digits of it.
    return ApplyRmc(app, RmcFromGpsdFix(fix), {source, fix.time.substr(0, 10)}, std::atoi(fix.time.c_str()),
                    fix.ellipsoidHeightMetres);
}

void BeginGpsReading(LoadWindowModel& form, Observer& observer) {
    form.gpsLoadButton.enabled = false;
    form.scopeLoadButton.enabled = false;
    form.okButton.enabled = false;
    observer.locationFromGps = false;
}

void FinishGpsReading(App& app) {
    ProgramState& s = app.state;
    std::string text = "Successful GPS Reading. Location ";
    if (!s.telescope.gpsLocationOnly) {
        ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
        ComputeTimes(s);
        text += s.clock.deviceTimeNotSet ? "has been set; the time was not." : "and Time have been set.";
    } else {
        text += "has been set";
    }
    ShowMessage(app.platform.dialogs, text);
    ResetSearch(app.state, app.mainWindow, app.search);
    CloseLoadWindow(app);
}

void OnLoadFromGps(App& app) {
    ProgramState& s = app.state;
    if (!s.clock.realTime) {
        ShowMessage(app.platform.dialogs, "Must be in Real-Time Mode for GPS Operation");
        CloseLoadWindow(app);
        return;
    }
    // A port mapped to gpsd needs no cable: gpsd already talks to the receiver.
    std::string mapping = app.comm.DevicePathFor(ComDeviceName(s.telescope.comPort));
    if (IsGpsdMapping(mapping)) {
        GpsdLoad(app, mapping);
        return;
    }
    std::string prompt =
        "Disconnect Telescope. Configure GPS interface to send NMEA 0183 V2 data, then connect GPS to COM" +
        TextOfNumber(s.telescope.comPort) + ", using a special GPS data cable. Click 'OK' when ready";
    if (app.platform.dialogs.MessageBox(prompt, MessageButtons::OkCancel, "Connect Up GPS Device") !=
        MessageAnswer::Ok) {
        CloseLoadWindow(app);
        return;
    }
    BeginGpsReading(app.loadWindow, s.observer);
    s.clock.deviceTimeNotSet = false;
    if (!OpenScopePort(app.comm, s.telescope.comPort, kSettings4800Stop1, &app.platform.dialogs)) {
        CloseLoadWindow(app);
        return;
    }
    s.object.riseSetValid = false;
    // Progress goes to the Load window's status label.
    NmeaReading reading = ReadNmeaFix(
        ScopeLink{app.comm, app.platform.events,
                  [&status = app.loadWindow.gpsStatusLabel.caption](const std::string& text) { status = text; }},
        [&app](const std::string& sentence) { return ParseRMC(app, sentence); });
    if (reading.outcome == NmeaOutcome::ReadFailed) {
        // The window was closed (its unload closed the port) or the receiver vanished.
        if (app.loadWindow.window.visible) {
            ShowMessage(app.platform.dialogs, "UNABLE TO READ FROM COM " + std::to_string(s.telescope.comPort));
            CloseLoadWindow(app);
        }
        return;
    }
    // The place came with the RMC taken; its height with the receiver's GGA.
    s.observer.heightMetres = reading.ellipsoidHeightMetres.value_or(0);
    FinishGpsReading(app);
}

}  // namespace nocta
