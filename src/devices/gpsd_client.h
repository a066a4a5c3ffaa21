// gpsd, the daemon that owns the GPS receivers on many Linux machines: its
// JSON protocol over TCP (?WATCH, then TPV reports), through the serial
// module's port slots so that the same time-outs and errors apply.
#pragma once

#include <functional>
#include <string>

#include "kernel/gpsd_json.h"

namespace nocta {

class CommIO;

enum class GpsdOutcome { Fix, NoFix, Failed };

// On a slot already connected to gpsd: asks for reports and reads them until
// the first fix that `accept` takes, for at most `limitMs`. `progress` gets a
// status text when gpsd has answered; `pause` lets time pass when nothing came.
GpsdOutcome WaitForGpsdFix(CommIO& comm, int slot, int limitMs, const std::function<void(const std::string&)>& progress,
                           const std::function<void(int)>& pause, const std::function<bool(const GpsdFix&)>& accept);

}  // namespace nocta
