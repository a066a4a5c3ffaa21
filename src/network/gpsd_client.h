// gpsd, the daemon that owns the GPS receivers on many Linux machines: its
// JSON protocol over TCP (?WATCH, then TPV reports), through the serial
// module's port slots so that the same time-outs and errors apply.
#pragma once

#include <functional>
#include <string>

namespace nocta {

class CommIO;

inline constexpr const char* kGpsdScheme = "gpsd://";
inline constexpr const char* kGpsdDefaultHost = "localhost";
inline constexpr int kGpsdDefaultPort = 2947;

// A port mapping "gpsd://", "gpsd://HOST" or "gpsd://HOST:PORT" -> the
// "tcp://HOST:PORT" to connect to (localhost, 2947 when left out); empty when
// the mapping is not a gpsd address or not a valid one.
std::string GpsdTcpAddress(const std::string& mapping);
bool IsGpsdMapping(const std::string& mapping);

struct GpsdFix {
    int mode = 0;  // 2: 2D, 3: 3D
    double latitude = 0, longitude = 0;
    std::string time;  // ISO 8601 UT, "2026-12-18T20:35:10.000Z"
};

// One line of gpsd's output: true for a TPV report with mode 2 or 3 that
// carries a time and a place.
bool ParseGpsdFix(const std::string& line, GpsdFix& fix);

// The fix as an RMC sentence, for the reader of the serial receivers.
std::string RmcFromGpsdFix(const GpsdFix& fix);

enum class GpsdOutcome { Fix, NoFix, Failed };

// On a slot already connected to gpsd: asks for reports and reads them until
// the first fix that `accept` takes, for at most `limitMs`. `progress` gets a
// status text when gpsd has answered; `pause` lets time pass when nothing came.
GpsdOutcome WaitForGpsdFix(CommIO& comm, int slot, int limitMs, const std::function<void(const std::string&)>& progress,
                           const std::function<void(int)>& pause, const std::function<bool(const GpsdFix&)>& accept);

}  // namespace nocta
