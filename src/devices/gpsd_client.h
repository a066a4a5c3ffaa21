// gpsd, the daemon that owns the GPS receivers on many Linux machines: its
// JSON protocol over TCP (?WATCH, then TPV reports), through the serial
// module's port slots so that the same time-outs and errors apply.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kernel/gpsd_json.h"

namespace nocta {

class CommIO;

enum class GpsdOutcome { Fix, NoFix, Failed };

struct GpsdReading {
    GpsdOutcome outcome = GpsdOutcome::NoFix;
    // Metres above the WGS84 ellipsoid: the taken fix's, or that of a 3D fix right after it.
    std::optional<double> ellipsoidHeightMetres;
};

// On a slot already connected to gpsd: asks for reports and reads them until
// the first fix that `accept` takes, for at most `limitMs`. `progress` gets a
// status text when gpsd has answered; `pause` lets time pass when nothing came.
// gpsd's first report is often a 2D fix (the receiver's RMC before its GGA):
// a fix taken without a height is followed for up to kGpsdHeightWaitMs (within
// `limitMs`) by the first later fix with one; the outcome is Fix all the same.
inline constexpr int kGpsdHeightWaitMs = 2500;
GpsdReading WaitForGpsdFix(CommIO& comm, int slot, int limitMs, const std::function<void(const std::string&)>& progress,
                           const std::function<void(int)>& pause, const std::function<bool(const GpsdFix&)>& accept);

}  // namespace nocta
