#include "kernel/gpsd_json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kernel/nmea.h"

namespace nocta {

namespace {

// The value after "key": in a flat JSON object: a number or a string
// (without its quotes). False when the key is not there.
bool JsonField(const std::string& line, const std::string& key, std::string& value) {
    std::string pattern = "\"" + key + "\":";
    auto at = line.find(pattern);
    if (at == std::string::npos) return false;
    std::size_t i = at + pattern.size();
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) return false;
    if (line[i] == '"') {
        auto end = line.find('"', i + 1);
        if (end == std::string::npos) return false;
        value = line.substr(i + 1, end - i - 1);
        return true;
    }
    auto end = line.find_first_of(",}", i);
    if (end == std::string::npos) return false;
    value = line.substr(i, end - i);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return !value.empty();
}

bool JsonNumber(const std::string& line, const std::string& key, double& number) {
    std::string text;
    if (!JsonField(line, key, text)) return false;
    char* end = nullptr;
    number = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(number);
}

// Degrees as NMEA writes them: whole degrees in `digits` places, then minutes.
std::string NmeaAngle(double degrees, int digits) {
    double magnitude = std::fabs(degrees);
    int whole = static_cast<int>(magnitude);
    double minutes = std::round((magnitude - whole) * 60 * 10000) / 10000;
    if (minutes >= 60) {
        minutes -= 60;
        ++whole;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%0*d%07.4f", digits, whole, minutes);
    return text;
}

}  // namespace

std::string GpsdTcpAddress(const std::string& mapping) {
    if (mapping.compare(0, 7, kGpsdScheme) != 0) return {};
    std::string rest = mapping.substr(7);
    while (!rest.empty() && rest.back() == '/') rest.pop_back();
    std::string host = kGpsdDefaultHost, port = std::to_string(kGpsdDefaultPort);
    if (!rest.empty()) {
        auto close = rest.find(']');
        auto colon = rest.rfind(':');
        bool bracketed = rest[0] == '[';
        if (bracketed && close == std::string::npos) return {};
        if (colon != std::string::npos && (!bracketed || colon > close)) {
            host = rest.substr(0, colon);
            port = rest.substr(colon + 1);
        } else {
            host = rest;
        }
        if (host.empty()) host = kGpsdDefaultHost;
    }
    if (port.empty() || port.size() > 5) return {};
    int number = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return {};
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 65535) return {};
    for (char c : host)
        if (static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '@') return {};
    return "tcp://" + host + ":" + port;
}

bool IsGpsdMapping(const std::string& mapping) { return mapping.compare(0, 7, kGpsdScheme) == 0; }

bool ParseGpsdFix(const std::string& line, GpsdFix& fix) {
    std::string kind, time;
    if (!JsonField(line, "class", kind) || kind != "TPV") return false;
    double mode = 0, latitude = 0, longitude = 0;
    if (!JsonNumber(line, "mode", mode) || (mode != 2 && mode != 3)) return false;
    if (!JsonNumber(line, "lat", latitude) || !JsonNumber(line, "lon", longitude)) return false;
    if (std::fabs(latitude) > 90 || std::fabs(longitude) > 180) return false;
    // "YYYY-MM-DDThh:mm:ss[.sss]Z"
    if (!JsonField(line, "time", time) || time.size() < 20 || time[4] != '-' || time[7] != '-' || time[10] != 'T' ||
        time[13] != ':' || time[16] != ':' || time.back() != 'Z')
        return false;
    fix = {static_cast<int>(mode), latitude, longitude, time, std::nullopt};
    double height = 0, separation = 0;
    if (mode == 3) {
        if (JsonNumber(line, "altHAE", height)) {
            fix.ellipsoidHeightMetres = height;
        } else if (JsonNumber(line, "altMSL", height) || JsonNumber(line, "alt", height)) {
            if (JsonNumber(line, "geoidSep", separation)) height += separation;
            fix.ellipsoidHeightMetres = height;
        }
        if (fix.ellipsoidHeightMetres && !PlausibleHeightMetres(height)) fix.ellipsoidHeightMetres.reset();
    }
    return true;
}

std::string RmcFromGpsdFix(const GpsdFix& fix) {
    const std::string& t = fix.time;
    std::string seconds = t.substr(17, t.size() - 18);  // "10.000"
    std::string hhmmss = t.substr(11, 2) + t.substr(14, 2) + seconds;
    std::string ddmmyy = t.substr(8, 2) + t.substr(5, 2) + t.substr(2, 2);
    return "$GPRMC," + hhmmss + ",A," + NmeaAngle(fix.latitude, 2) + (fix.latitude < 0 ? ",S," : ",N,") +
           NmeaAngle(fix.longitude, 3) + (fix.longitude < 0 ? ",W," : ",E,") + ",," + ddmmyy + ",,";
}

}  // namespace nocta
