// The telescope actions for a mount under an INDI server, in the program's
// terms: GoTo of the current object, its read-back, and the place and time
// sent to or taken from the mount. Each opens the connection, does its work
// within bounded waits and closes it; failures are shown as messages.
#pragma once

#include <optional>
#include <string>

#include "actions/scope_port.h"
#include "devices/conversation.h"
#include "state/slew_watch.h"

namespace nocta {

struct App;
struct Equatorial;
struct TelescopeSettings;
class CommIO;
class Dialogs;
class EventPump;

struct IndiMountSettings {
    std::string server = "localhost:7624";
    std::string device;  // empty: the server's first telescope
    int waitMs = 10000;  // for the server, the device and each answer
};

// The server and device the telescope window stored; each wait is the one
// every telescope conversation has (comm.timeouts.answerWaitMs).
IndiMountSettings IndiSettingsOf(const TelescopeSettings& telescope, int answerWaitMs);

// The program's side of a conversation with the mount: its ports and event pump, and the
// dialogs where the window asks (null in a script: nothing is shown or asked).
struct IndiLink {
    CommIO& comm;
    EventPump& events;
    Dialogs* dialogs = nullptr;
};

// Slews to `position` (of date). The caller has already made the refusals and the Sun
// warning of the GoTo button. `progress` gets what each action waits for, as a serial
// conversation's status texts. True once the mount took the slew. A parked mount is offered
// to be unparked (only where link.dialogs asks); `failure`, when given, receives why the GoTo failed.
bool IndiGoTo(const IndiLink& link, const Equatorial& position, const IndiMountSettings& settings,
              const Progress& progress = {}, std::string* failure = nullptr);
// The mount's slew as the state of its coordinates tells it: Busy slewing; Alert with the
// driver's words in `alert`; otherwise on target within a quarter degree of it, else
// stopped. None when the mount cannot be asked. Nothing is shown.
SlewPhase IndiSlewPhase(CommIO& comm, EventPump& events, const IndiMountSettings& settings, double raHours,
                        double decDegrees, std::string& alert);
// The mount's position of date, in whole units and minutes as a typed one; none after the
// failure was told in link.dialogs.
std::optional<Equatorial> IndiReadPosition(const IndiLink& link, const IndiMountSettings& settings,
                                           const Progress& progress = {});
// The observer's place and the computer's time go to the mount.
bool IndiUpload(App& app, const IndiMountSettings& settings, const Progress& progress = {});
// The mount's place and time are taken as a GPS fix would be.
bool IndiDownload(App& app, const IndiMountSettings& settings, const Progress& progress = {});

}  // namespace nocta
