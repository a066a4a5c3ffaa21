// NMEA 0183 sentences out of a byte stream.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace nocta {

// Collects sentences from received bytes: "$" starts one, a carriage return
// or a line feed ends it (some receivers end lines with LF alone); pieces may
// come in any number of reads.
class NmeaAssembler {
public:
    // Feeds bytes; calls `sentence` for each finished sentence until it returns true.
    template <typename F>
    bool Feed(const std::string& bytes, F&& sentence) {
        for (char c : bytes) {
            if (c == '$') {
                text_.assign(1, '$');  // not = "$": GCC 12 warns falsely (-Wrestrict) once inlined
                collecting_ = true;
            } else if (c == '\r' || c == '\n') {
                if (collecting_ && sentence(text_)) {
                    collecting_ = false;
                    text_.clear();
                    return true;
                }
                collecting_ = false;
                text_.clear();
            } else if (collecting_) {
                text_ += c;
                // No sentence is this long: line noise, drop it.
                if (text_.size() > kMaxSentence) {
                    collecting_ = false;
                    text_.clear();
                }
            }
        }
        return false;
    }

private:
    static constexpr std::size_t kMaxSentence = 200;
    std::string text_;
    bool collecting_ = false;
};

// The fix of one RMC sentence, as the receiver wrote it (UT, degrees and
// minutes unsigned with their hemispheres).
struct RmcFix {
    int hour = 0, minute = 0;
    double seconds = 0;  // below 59
    int day = 0, month = 0;
    std::string yearDigits;  // the two digits of the year in its century
    double latitudeDegrees = 0, latitudeMinutes = 0;
    bool south = false;
    bool latitudeZeroDegrees = false;  // the degree digits read "00"
    double longitudeDegrees = 0, longitudeMinutes = 0;
    bool east = false;
};

// "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"
//  time hhmmss(.ss), status, lat ddmm.mmmm, N/S, lon dddmm.mmmm, E/W,
//  speed, course, date ddmmyy, ...  (NMEA 0183 version 2; any talker, "$GN" too)
// The fix when the status is "A" (valid), the fields are numbers in range and
// a checksum "*hh", when present, matches; nothing otherwise.
std::optional<RmcFix> ParseRmc(const std::string& sentence);

// A GPS height (metres) an observer can have: -1,000 .. 20,000; others are garbled.
inline bool PlausibleHeightMetres(double metres) { return metres >= -1000 && metres <= 20000; }

// "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"
//  time, lat, N/S, lon, E/W, quality (0 no fix, 1 GPS, 2 DGPS, 3 PPS, 4 RTK,
//  5 float RTK, 6 estimated, 7 manual, 8 simulated), satellites, HDOP,
//  antenna altitude above mean sea level, "M", geoid separation (the ellipsoid
//  above mean sea level), "M", ...  (NMEA 0183 version 2; any talker)
// The antenna's height above the WGS84 ellipsoid in metres (altitude plus
// separation; a separation left empty counts as 0, at most about 100 m off)
// when the quality is 1 to 5, altitude and separation are signed numbers in
// metres, the height is plausible and a checksum "*hh", when present, matches;
// nothing otherwise.
std::optional<double> GgaEllipsoidHeight(const std::string& sentence);

}  // namespace nocta
