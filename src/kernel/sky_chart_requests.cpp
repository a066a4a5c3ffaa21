#include "kernel/sky_chart_requests.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace nocta {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// Up to 17 significant digits, C locale, no exponent for the values charts take.
std::string Number(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// A small JSON reader: enough to walk objects by key and skip anything else.
class JsonCursor {
public:
    explicit JsonCursor(const std::string& text) : text_(text) {}

    void Blank() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool Peek(char c) {
        Blank();
        return at_ < text_.size() && text_[at_] == c;
    }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++at_;
        return true;
    }
    std::optional<std::string> String() {
        if (!Take('"')) return std::nullopt;
        std::string out;
        while (at_ < text_.size()) {
            char c = text_[at_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return std::nullopt;
            char e = text_[at_++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (at_ + 4 > text_.size()) return std::nullopt;
                    unsigned code = 0;
                    auto [end, ec] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
                    if (ec != std::errc() || end != text_.data() + at_ + 4) return std::nullopt;
                    at_ += 4;
                    // UTF-8 of the basic plane; surrogate halves are kept as they come.
                    if (code < 0x80) {
                        out += static_cast<char>(code);
                    } else if (code < 0x800) {
                        out += static_cast<char>(0xC0 | (code >> 6));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    } else {
                        out += static_cast<char>(0xE0 | (code >> 12));
                        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    }
                    break;
                }
                default: out += e; break;
            }
        }
        return std::nullopt;
    }
    // A number, true, false or null as written.
    std::optional<std::string> Word() {
        Blank();
        std::size_t start = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-' ||
                                      text_[at_] == '+' || text_[at_] == '.'))
            ++at_;
        if (at_ == start) return std::nullopt;
        return text_.substr(start, at_ - start);
    }
    // Skips one value; false on malformed text.
    bool Skip(int depth = 0) {
        if (depth > 64) return false;
        if (Peek('"')) return String().has_value();
        if (Take('{')) {
            if (Take('}')) return true;
            do {
                if (!String() || !Take(':') || !Skip(depth + 1)) return false;
            } while (Take(','));
            return Take('}');
        }
        if (Take('[')) {
            if (Take(']')) return true;
            do {
                if (!Skip(depth + 1)) return false;
            } while (Take(','));
            return Take(']');
        }
        return Word().has_value();
    }

private:
    const std::string& text_;
    std::size_t at_ = 0;
};

}  // namespace

BusCall KStarsPlaceCall(const ChartPointing& p) {
    return {"setGPSLocation", {p.longitudeDegrees, p.latitudeDegrees, 0.0, p.zoneHours}};
}

BusCall KStarsTimeCall(double julianDayUt, double offsetHours) {
    CalendarInstant local = CalendarOfJulianDay(julianDayUt + offsetHours / 24);
    return {"setLocalTime",
            {int32_t{local.year}, int32_t{local.month}, int32_t{local.day}, int32_t{local.hour}, int32_t{local.minute},
             int32_t{local.second}}};
}

std::vector<BusCall> KStarsViewCalls(const ChartPointing& p) {
    return {{"changeViewOption", {std::string("UseAltAz"), std::string("false")}},
            {"setRaDec", {p.raHours, p.decDegrees}},
            {"setTracking", {true}},
            {"setApproxFOV", {p.fieldDegrees}}};
}

std::string FormEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string FormRequest::Body() const {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += FormEncode(name) + "=" + FormEncode(value);
    }
    return body;
}

std::string UnitVectorText(double raHours, double decDegrees) {
    double ra = raHours * 15 * kDegree, dec = decDegrees * kDegree;
    return "[" + Number(std::cos(dec) * std::cos(ra)) + "," + Number(std::cos(dec) * std::sin(ra)) + "," +
           Number(std::sin(dec)) + "]";
}

std::optional<RaDec> RaDecOfVectorText(const std::string& text) {
    JsonCursor cursor(text);
    double v[3];
    if (!cursor.Take('[')) return std::nullopt;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && !cursor.Take(',')) return std::nullopt;
        auto word = cursor.Word();
        auto number = word ? NumberOfText(*word) : std::nullopt;
        if (!number) return std::nullopt;
        v[i] = *number;
    }
    if (!cursor.Take(']')) return std::nullopt;
    double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
    double ra = std::atan2(v[1], v[0]) / kDegree / 15;
    if (ra < 0) ra += 24;
    return RaDec{ra, std::asin(v[2] / length) / kDegree};
}

std::vector<FormRequest> StellariumRequests(const ChartPointing& p) {
    return {
        {"/api/location/setlocationfields",
         {{"latitude", Number(p.latitudeDegrees)},
          {"longitude", Number(p.longitudeDegrees)},
          {"altitude", "0"},
          {"name", p.placeName}}},
        {"/api/stelproperty/set", {{"id", "StelMovementMgr.equatorialMount"}, {"value", "true"}}},
        {"/api/main/time", {{"time", Number(p.julianDayUt)}}},
        {"/api/main/focus", {{"position", UnitVectorText(p.raJ2000Hours, p.decJ2000Degrees)}}},
        {"/api/main/fov", {{"fov", Number(p.fieldDegrees)}}},
    };
}

std::string StellariumStartScript(const ChartPointing& p) {
    std::string name;
    for (char c : p.placeName) {
        if (c == '"' || c == '\\') name += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) name += c;
    }
    return "core.setObserverLocation(" + Number(p.longitudeDegrees) + ", " + Number(p.latitudeDegrees) + ", 0, 0, \"" +
           name + "\", \"Earth\");\n" + "core.setJDay(" + Number(p.julianDayUt) + ");\n" +
           "StelMovementMgr.setEquatorialMount(true);\n" + "core.moveToRaDecJ2000(\"" + Number(p.raJ2000Hours) +
           "h\", \"" + Number(p.decJ2000Degrees) + "d\", 0);\n" + "StelMovementMgr.zoomTo(" + Number(p.fieldDegrees) +
           ", 0);\n";
}

std::optional<std::string> XmlElementText(const std::string& xml, const std::string& tag) {
    std::string open = "<" + tag + ">", close = "</" + tag + ">";
    std::size_t start = xml.find(open);
    if (start == std::string::npos) return std::nullopt;
    start += open.size();
    std::size_t end = xml.find(close, start);
    if (end == std::string::npos) return std::nullopt;
    std::string raw = xml.substr(start, end - start), out;
    static const std::pair<const char*, char> entities[] = {
        {"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}};
    for (std::size_t i = 0; i < raw.size();) {
        bool replaced = false;
        if (raw[i] == '&') {
            for (const auto& [entity, c] : entities) {
                std::string e = entity;
                if (raw.compare(i, e.size(), e) == 0) {
                    out += c;
                    i += e.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += raw[i++];
    }
    return out;
}

std::optional<std::string> JsonValueAt(const std::string& json, const std::vector<std::string>& path) {
    JsonCursor cursor(json);
    for (const std::string& key : path) {
        if (!cursor.Take('{')) return std::nullopt;
        bool found = false;
        if (!cursor.Peek('}')) {
            do {
                auto name = cursor.String();
                if (!name || !cursor.Take(':')) return std::nullopt;
                if (*name == key) {
                    found = true;
                    break;
                }
                if (!cursor.Skip()) return std::nullopt;
            } while (cursor.Take(','));
        }
        if (!found) return std::nullopt;
    }
    if (cursor.Peek('"')) return cursor.String();
    if (cursor.Peek('{') || cursor.Peek('[')) return std::nullopt;
    return cursor.Word();
}

std::optional<double> NumberOfText(const std::string& text) {
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return std::nullopt;
    std::size_t end = text.find_last_not_of(" \t") + 1;
    const char* first = text.data() + start;
    if (*first == '+') ++first;
    double value = 0;
    auto [stop, ec] = std::from_chars(first, text.data() + end, value);
    if (ec != std::errc() || stop != text.data() + end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::string> IniValue(const std::string& ini, const std::string& group, const std::string& key) {
    std::string current;
    std::size_t start = 0;
    while (start < ini.size()) {
        std::size_t end = ini.find('\n', start);
        if (end == std::string::npos) end = ini.size();
        std::string line = ini.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = line.substr(1, line.size() - 2);
            continue;
        }
        std::size_t equals = line.find('=');
        if (current != group || equals == std::string::npos) continue;
        std::string name = line.substr(0, equals);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (name != key) continue;
        std::string value = line.substr(equals + 1);
        std::size_t first = value.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : value.substr(first);
    }
    return std::nullopt;
}

CalendarInstant CalendarOfJulianDay(double julianDay) {
    // Whole seconds first, so 59.6 s never shows as 60.
    double seconds = std::round((julianDay + 0.5) * 86400);
    double z = std::floor(seconds / 86400);
    double secondOfDay = seconds - z * 86400;
    double a = z;
    if (z >= 2299161) {
        double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1 + alpha - std::floor(alpha / 4);
    }
    double b = a + 1524;
    double c = std::floor((b - 122.1) / 365.25);
    double d = std::floor(365.25 * c);
    double e = std::floor((b - d) / 30.6001);
    CalendarInstant out;
    out.day = static_cast<int>(b - d - std::floor(30.6001 * e));
    out.month = static_cast<int>(e < 14 ? e - 1 : e - 13);
    out.year = static_cast<int>(out.month > 2 ? c - 4716 : c - 4715);
    int s = static_cast<int>(secondOfDay);
    out.hour = s / 3600;
    out.minute = s / 60 % 60;
    out.second = s % 60;
    return out;
}

double JulianDayOfCalendar(const CalendarInstant& c) {
    double y = c.year, m = c.month;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    double a = std::floor(y / 100);
    double b = 2 - a + std::floor(a / 4);
    return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + c.day + b - 1524.5 +
           (c.hour * 3600 + c.minute * 60 + c.second) / 86400.0;
}

}  // namespace nocta
