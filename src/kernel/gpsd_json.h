// gpsd's side of the talk in text: its addresses and the TPV reports of its
// JSON protocol, turned into the RMC sentence the GPS reader takes.
#pragma once

#include <optional>
#include <string>

namespace nocta {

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
    // Metres above the WGS84 ellipsoid; absent when the fix carries no height.
    std::optional<double> ellipsoidHeightMetres;
};

// One line of gpsd's output: true for a TPV report with mode 2 or 3 that
// carries a time and a place. A 3D fix's height is "altHAE" (above the
// ellipsoid), else "altMSL" (or the older "alt", both above mean sea level)
// plus "geoidSep" when given; left out when not plausible (PlausibleHeightMetres).
bool ParseGpsdFix(const std::string& line, GpsdFix& fix);

// The fix as an RMC sentence, for the reader of the serial receivers.
std::string RmcFromGpsdFix(const GpsdFix& fix);

}  // namespace nocta
