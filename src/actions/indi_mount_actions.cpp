#include "actions/indi_mount_actions.h"

#include "kernel/angles.h"

#include <cmath>
#include <cstdio>

#include "actions/clock_actions.h"
#include "actions/gps.h"
#include "actions/scope_port.h"
#include "devices/conversation.h"
#include "devices/gpsd_client.h"
#include "devices/indi_client.h"
#include "kernel/body.h"
#include "kernel/nmea.h"
#include "kernel/telescope_protocol.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/comm_io.h"
#include "state/current_object.h"
#include "state/observer.h"
#include "state/precise_positions.h"
#include "state/script_run.h"
#include "state/telescope_settings.h"
#include "views/clock_view.h"

namespace nocta {

namespace {

// The mount over the program's ports; its waits let the window's events run.
IndiMount MountFor(CommIO& comm, EventPump& events, const Progress& progress) {
    return IndiMount(
        comm, kScopeSlot,
        [&events](int ms) {
            events.DoEvents();
            events.Sleep(ms);
        },
        [progress](const std::string& text) {
            if (progress && !text.empty()) progress(text);
            return true;
        });
}

// Closes the mount and tells its error where the window asks (`dialogs` null: a script).
bool Failed(Dialogs* dialogs, IndiMount& mount) {
    std::string error = mount.Error();
    mount.Close();
    if (dialogs) ShowMessage(*dialogs, error);
    return false;
}

}  // namespace

IndiMountSettings IndiSettingsOf(const TelescopeSettings& telescope, int answerWaitMs) {
    IndiMountSettings settings;
    settings.server = telescope.indiServer;
    settings.device = telescope.indiDevice;
    settings.waitMs = answerWaitMs;
    return settings;
}

bool IndiGoTo(const IndiLink& link, const Equatorial& position, const IndiMountSettings& settings,
              const Progress& progress, std::string* failure) {
    IndiMount mount = MountFor(link.comm, link.events, progress);
    auto failed = [&] {
        if (failure) *failure = mount.Error();
        return Failed(link.dialogs, mount);
    };
    if (!mount.Open(settings.server, settings.device, settings.waitMs)) return failed();
    bool south = position.decDegrees < 0 || position.decSign < 0;
    double ra = position.raHours + position.raMinutes / 60;
    double dec = std::fabs(position.decDegrees) + position.decMinutes / 60;
    if (south) dec = -dec;
    if (!mount.GoTo(ra, dec, settings.waitMs)) {
        // A parked mount: the window offers to unpark it; a script never moves it unasked.
        if (!mount.Parked() || !link.dialogs) return failed();
        const std::string question = "The INDI mount \"" + mount.Device() + "\" is parked. Unpark it and slew?";
        if (link.dialogs->MessageBox(question, MessageButtons::YesNo) != MessageAnswer::Yes) {
            if (failure) *failure = mount.Error();
            mount.Close();
            return false;
        }
        if (!mount.Unpark(settings.waitMs) || !mount.GoTo(ra, dec, settings.waitMs)) return failed();
    }
    mount.Close();
    return true;
}

SlewPhase IndiSlewPhase(CommIO& comm, EventPump& events, const IndiMountSettings& settings, double raHours,
                        double decDegrees, std::string& alert) {
    IndiMount mount = MountFor(comm, events, {});
    double ra = 0, dec = 0;
    bool slewing = false;
    if (!mount.Open(settings.server, settings.device, settings.waitMs) || !mount.Position(ra, dec, slewing))
        return SlewPhase::None;
    const std::string state = mount.CoordinatesState();
    alert = mount.DeviceMessage();
    mount.Close();
    if (slewing) return SlewPhase::Slewing;
    if (state == "Alert") return SlewPhase::Alert;
    // Ok or Idle: a slew stopped on the way reads Ok too while the mount tracks, so where
    // it stands decides; a quarter degree allows for a real mount's own pointing.
    const double raApart =
        std::fabs(std::remainder((ra - raHours) * 15, 360.0)) * std::cos(decDegrees * kRadiansPerDegree);
    return raApart < 0.25 && std::fabs(dec - decDegrees) < 0.25 ? SlewPhase::OnTarget : SlewPhase::Stopped;
}

std::optional<Equatorial> IndiReadPosition(const IndiLink& link, const IndiMountSettings& settings,
                                           const Progress& progress) {
    IndiMount mount = MountFor(link.comm, link.events, progress);
    double ra = 0, dec = 0;
    bool slewing = false;
    if (!mount.Open(settings.server, settings.device, settings.waitMs) || !mount.Position(ra, dec, slewing)) {
        Failed(link.dialogs, mount);
        return std::nullopt;
    }
    mount.Close();
    ra = std::fmod(ra + 24, 24);
    double magnitude = std::fabs(dec);
    Equatorial position;
    position.raHours = std::floor(ra);
    position.raMinutes = (ra - position.raHours) * 60;
    int degrees = static_cast<int>(magnitude);
    position.decDegrees = dec < 0 ? -degrees : degrees;
    position.decMinutes = (magnitude - degrees) * 60;
    // Between 0 and -1 degree the sign lives in DecSign.
    position.decSign = static_cast<int16_t>(dec < 0 && degrees == 0 ? -1 : 1);
    return position;
}

bool IndiUpload(App& app, const IndiMountSettings& settings, const Progress& progress) {
    ProgramState& s = app.state;
    if (!s.clock.realTime) {
        ShowMessage(app.platform.dialogs, "Must be in Real-Time Mode to Upload Data");
        return false;
    }
    ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
    double offset = s.clock.gmtOffset;  // hours from local time to UT, west positive
    if (IsDaylightTime(app.platform.clock)) offset -= 1;
    std::string local = MakeDateTimeText(static_cast<int>(s.clock.hour), static_cast<int>(s.clock.minute),
                                         static_cast<int>(s.clock.second), static_cast<int>(s.clock.month),
                                         static_cast<int>(s.clock.day), static_cast<int>(s.clock.year));
    int h = static_cast<int>(std::trunc(offset));
    int m = static_cast<int>(std::lround(std::fabs(offset - h) * 60));
    std::string ut = offset >= 0 ? AddToDateTime(local, 0, h, m, 0) : SubtractFromDateTime(local, 0, std::abs(h), m, 0);
    // hhmmssMMDDyyyy -> yyyy-MM-DDThh:mm:ss
    std::string utc = ut.substr(10, 4) + "-" + ut.substr(6, 2) + "-" + ut.substr(8, 2) + "T" + ut.substr(0, 2) + ":" +
                      ut.substr(2, 2) + ":" + ut.substr(4, 2);
    IndiPlaceTime place{s.observer.latitude * kDegreesPerRadian, -s.observer.longitude * kDegreesPerRadian, 0, utc,
                        -offset};
    IndiMount mount = MountFor(app.comm, app.platform.events, progress);
    if (!mount.Open(settings.server, settings.device, settings.waitMs))
        return Failed(app.state.script.active ? nullptr : &app.platform.dialogs, mount);
    if (!mount.SendPlaceTime(place, settings.waitMs))
        return Failed(app.state.script.active ? nullptr : &app.platform.dialogs, mount);
    mount.Close();
    return true;
}

bool IndiDownload(App& app, const IndiMountSettings& settings, const Progress& progress) {
    IndiMount mount = MountFor(app.comm, app.platform.events, progress);
    if (!mount.Open(settings.server, settings.device, settings.waitMs))
        return Failed(app.state.script.active ? nullptr : &app.platform.dialogs, mount);
    IndiPlaceTime place;
    if (!mount.ReadPlaceTime(place, settings.waitMs))
        return Failed(app.state.script.active ? nullptr : &app.platform.dialogs, mount);
    mount.Close();
    // Taken as a GPS fix is: the same reader sets the place and the clock.
    // INDI gives ELEV in metres and names no reference; mounts and their GPS units give the height
    // above mean sea level, taken here as the ellipsoid's (within the geoid's 100 m or so). 0 is a
    // mount that was never told its height.
    std::optional<double> height;
    if (place.elevation != 0 && PlausibleHeightMetres(place.elevation)) height = place.elevation;
    GpsdFix fix{3, place.latitude, place.longitudeEast, place.utc.substr(0, 19) + "Z", height};
    if (!ApplyIsoFix(app, fix, TimeSource::IndiMount)) {
        ShowMessage(app.platform.dialogs, "The INDI mount reports no valid place and time");
        return false;
    }
    return true;
}

}  // namespace nocta
