#include "actions/gpsd_load.h"

#include <cstdlib>

#include "actions/clock_actions.h"
#include "actions/gps.h"
#include "actions/location_exchange.h"
#include "actions/scope_port.h"
#include "devices/conversation.h"
#include "devices/gpsd_client.h"
#include "kernel/nmea.h"
#include "state/app.h"
#include "state/clock.h"
#include "state/comm_io.h"
#include "state/current_object.h"
#include "state/line_settings.h"
#include "state/load_window_model.h"
#include "state/observer.h"
#include "state/telescope_settings.h"
#include "views/clock_view.h"

namespace nocta {

int GpsdFixWaitSeconds(Desktop& desktop) {
    std::string text = desktop.Environment("NOCTA_GPSD_WAIT");
    if (text.empty()) return 60;
    char* end = nullptr;
    long seconds = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || seconds < 1) return 60;
    return seconds > 3600 ? 3600 : static_cast<int>(seconds);
}

void GpsdLoad(App& app, const std::string& mapping) {
    ProgramState& s = app.state;
    std::string port = std::to_string(s.telescope.comPort);
    std::string address = GpsdTcpAddress(mapping);
    if (address.empty()) {
        ShowMessage(app.platform.dialogs,
                    "UNABLE TO OPEN COM " + port + "\n" + mapping + ": Not an address of the form gpsd://HOST:PORT");
        CloseLoadWindow(app);
        return;
    }
    BeginGpsReading(app.loadWindow, s.observer);
    // The address stands in for the device name; line settings mean nothing to a socket.
    if (app.comm.CommOpen(kScopeSlot, address, kSettings4800Stop1) != 0) {
        ShowMessage(app.platform.dialogs, OpenFailureMessage(app.comm, s.telescope.comPort));
        CloseScopePort(app.comm);
        CloseLoadWindow(app);
        return;
    }
    app.loadWindow.gpsStatusLabel.caption = "No answer from gpsd yet. Verify that gpsd runs at " + mapping;
    s.object.riseSetValid = false;

    int seconds = GpsdFixWaitSeconds(app.platform.desktop);
    GpsdReading reading = WaitForGpsdFix(
        app.comm, kScopeSlot, seconds * 1000,
        [&app](const std::string& status) { app.loadWindow.gpsStatusLabel.caption = status; },
        [&app](int ms) {
            app.platform.events.DoEvents();
            app.platform.events.Sleep(ms);
        },
        // The same reader as a receiver's sentences sets the place and the clock.
        [&app](const GpsdFix& fix) { return ApplyIsoFix(app, fix, TimeSource::GpsReceiver); });
    bool shown = app.loadWindow.window.visible;
    CloseScopePort(app.comm);
    const GpsdOutcome outcome = reading.outcome;
    if (outcome == GpsdOutcome::Failed) {
        // The window was closed (its unload closed the port) or gpsd went away.
        if (shown) {
            ShowMessage(app.platform.dialogs, "UNABLE TO READ FROM COM " + port);
            CloseLoadWindow(app);
        }
        return;
    }
    if (outcome == GpsdOutcome::NoFix) {
        ShowMessage(app.platform.dialogs,
                    "No GPS fix from gpsd at " + mapping + " within " + std::to_string(seconds) + " seconds");
        CloseLoadWindow(app);
        return;
    }
    app.loadWindow.gpsStatusLabel.caption = "GPS Data Valid";
    // The fix's height, or that of the 3D fix that followed a 2D one.
    s.observer.heightMetres = reading.ellipsoidHeightMetres.value_or(0);
    FinishGpsReading(app);
}

}  // namespace nocta
