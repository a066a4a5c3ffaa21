#include "network/indi_client.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "serial/comm_io.h"
#include "serial/line_settings.h"

namespace nocta {

namespace {

using Devices = std::map<std::string, std::map<std::string, IndiProperty>>;

constexpr std::size_t kMaxBuffer = 4 * 1024 * 1024;  // no mount sends this much in one element

std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        static const std::pair<const char*, char> entities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        bool done = false;
        for (const auto& [entity, c] : entities) {
            std::string e = entity;
            if (text.compare(i, e.size(), e) == 0) {
                out += c;
                i += e.size() - 1;
                done = true;
                break;
            }
        }
        if (!done) out += '&';
    }
    return out;
}

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Trimmed(const std::string& text) {
    auto start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(start, end - start + 1);
}

// Attributes of a start tag "<name a="1" b='2'>".
std::map<std::string, std::string> Attributes(const std::string& tag) {
    std::map<std::string, std::string> out;
    std::size_t i = tag.find_first_of(" \t\r\n");
    while (i != std::string::npos && i < tag.size()) {
        auto eq = tag.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = Trimmed(tag.substr(i, eq - i));
        std::size_t q = eq + 1;
        while (q < tag.size() && (tag[q] == ' ' || tag[q] == '\t')) ++q;
        if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) break;
        auto end = tag.find(tag[q], q + 1);
        if (end == std::string::npos) break;
        out[key] = Unescape(tag.substr(q + 1, end - q - 1));
        i = end + 1;
    }
    return out;
}

// The '>' ending the start tag at 0, outside quoted values.
std::size_t StartTagEnd(const std::string& text) {
    char quote = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        } else if (c == '<') {
            return std::string::npos - 1;  // a new tag before this one ended: not XML
        }
    }
    return std::string::npos;
}

// Sexagesimal ("5:34:30") or decimal.
bool IndiNumber(const std::string& text, double& value) {
    std::string t = Trimmed(text);
    if (t.empty()) return false;
    double sign = 1, result = 0, unit = 1;
    std::size_t i = 0;
    if (t[0] == '-' || t[0] == '+') {
        sign = t[0] == '-' ? -1 : 1;
        i = 1;
    }
    while (i <= t.size()) {
        auto end = t.find_first_of(": ", i);
        std::string part = t.substr(i, end == std::string::npos ? std::string::npos : end - i);
        char* stop = nullptr;
        double piece = std::strtod(part.c_str(), &stop);
        if (part.empty() || stop != part.c_str() + part.size() || !std::isfinite(piece)) return false;
        result += piece / unit;
        unit *= 60;
        if (end == std::string::npos) break;
        i = end + 1;
    }
    value = sign * result;
    return true;
}

std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.8f", value);
    return text;
}

void Handle(const std::string& element, const std::string& name, Devices& devices,
            std::map<std::string, std::string>* messages) {
    std::size_t gt = StartTagEnd(element);
    auto attributes = Attributes(element.substr(0, gt));
    const std::string device = attributes["device"];
    if (name == "message") {
        if (messages != nullptr && !attributes["message"].empty()) (*messages)[device] = attributes["message"];
        return;
    }
    if (name == "delProperty") {
        if (attributes.count("name")) devices[device].erase(attributes["name"]);
        else devices.erase(device);
        return;
    }
    bool define = name.compare(0, 3, "def") == 0;
    bool update = name.compare(0, 3, "set") == 0;
    if ((!define && !update) || name.size() < 9 || name.compare(name.size() - 6, 6, "Vector") != 0) return;
    std::string kind = name.substr(3, name.size() - 9);
    if (device.empty() || attributes["name"].empty()) return;
    IndiProperty& property = devices[device][attributes["name"]];
    if (define) property = IndiProperty{kind, attributes["state"], {}};
    else if (attributes.count("state")) property.state = attributes["state"];
    if (!attributes["message"].empty() && messages != nullptr) (*messages)[device] = attributes["message"];
    // Children: <oneNumber name="RA">5.5</oneNumber> or <defNumber ...>.
    std::size_t at = gt + 1;
    for (;;) {
        auto open = element.find('<', at);
        if (open == std::string::npos || element.compare(open, 2, "</") == 0) break;
        std::string rest = element.substr(open);
        std::size_t tagEnd = StartTagEnd(rest);
        if (tagEnd >= rest.size()) break;
        auto childAttributes = Attributes(rest.substr(0, tagEnd));
        auto close = rest.find("</", tagEnd);
        if (close == std::string::npos) break;
        if (!childAttributes["name"].empty())
            property.elements[childAttributes["name"]] = Trimmed(Unescape(rest.substr(tagEnd + 1, close - tagEnd - 1)));
        auto closeEnd = rest.find('>', close);
        if (closeEnd == std::string::npos) break;
        at = open + closeEnd + 1;
    }
}

}  // namespace

std::string IndiTcpAddress(const std::string& server) {
    std::string text = Trimmed(server);
    if (text.compare(0, 6, "tcp://") == 0) text = text.substr(6);
    if (text.empty()) text = kIndiDefaultServer;
    std::string host = text, port = "7624";
    auto close = text.find(']');
    auto colon = text.rfind(':');
    if (colon != std::string::npos && (text[0] != '[' || (close != std::string::npos && colon > close))) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    if (host.empty() || port.empty() || port.size() > 5) return {};
    for (char c : host)
        if (static_cast<unsigned char>(c) <= ' ' || c == '/' || c == '@') return {};
    int number = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return {};
        number = number * 10 + (c - '0');
    }
    if (number < 1 || number > 65535) return {};
    return "tcp://" + host + ":" + port;
}

int IndiParser::Feed(const std::string& bytes, Devices& devices, std::map<std::string, std::string>* messages) {
    buffer_ += bytes;
    int taken = 0;
    for (;;) {
        auto lt = buffer_.find('<');
        if (lt == std::string::npos) {
            buffer_.clear();
            break;
        }
        buffer_.erase(0, lt);
        if (buffer_.compare(0, 2, "<?") == 0 || buffer_.compare(0, 4, "<!--") == 0) {
            auto end = buffer_.find('>');
            if (end == std::string::npos) break;
            buffer_.erase(0, end + 1);
            continue;
        }
        std::size_t nameEnd = buffer_.find_first_of(" \t\r\n/>", 1);
        if (nameEnd == std::string::npos) {
            if (buffer_.size() > 256) buffer_.erase(0, 1);
            break;
        }
        std::string name = buffer_.substr(1, nameEnd - 1);
        std::size_t gt = StartTagEnd(buffer_);
        if (name.empty() || gt == std::string::npos - 1) {
            buffer_.erase(0, 1);  // not a tag: skip the '<'
            continue;
        }
        if (gt == std::string::npos) {
            if (buffer_.size() > kMaxBuffer) buffer_.clear();
            break;
        }
        std::size_t end;
        if (buffer_[gt - 1] == '/') {
            end = gt + 1;
        } else {
            auto close = buffer_.find("</" + name + ">", gt);
            if (close == std::string::npos) {
                if (buffer_.size() > kMaxBuffer) buffer_.clear();
                break;
            }
            end = close + name.size() + 3;
        }
        Handle(buffer_.substr(0, end), name, devices, messages);
        buffer_.erase(0, end);
        ++taken;
    }
    return taken;
}

IndiMount::IndiMount(CommIO& comm, int slot, std::function<void(int)> pause,
                     std::function<bool(const std::string&)> progress)
    : comm_(comm), slot_(slot), pause_(std::move(pause)), progress_(std::move(progress)) {}

IndiMount::~IndiMount() { Close(); }

void IndiMount::Close() {
    if (!open_) return;
    comm_.CommClose(static_cast<int16_t>(slot_));
    open_ = false;
}

bool IndiMount::Send(const std::string& xml) {
    if (comm_.CommWrite(static_cast<int16_t>(slot_), xml) != static_cast<int32_t>(xml.size())) {
        error_ = "The connection to the INDI server at " + server_ + " was lost";
        return false;
    }
    return true;
}

bool IndiMount::Pump() {
    for (int i = 0; i < 64; ++i) {
        std::string bytes;
        int32_t count = 0;  // what is there now: a short read must not wait out the time-out
        int32_t got = comm_.CommRead(static_cast<int16_t>(slot_), bytes, count);
        if (got < 0) {
            error_ = "The connection to the INDI server at " + server_ + " was lost";
            return false;
        }
        if (got == 0) break;
        parser_.Feed(bytes, devices_, &messages_);
    }
    return true;
}

bool IndiMount::WaitFor(const std::function<bool()>& done, int limitMs, const std::string& what) {
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    for (;;) {
        if (!Pump()) return false;
        if (done()) return true;
        if (!error_.empty()) return false;
        auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (waited >= limitMs) {
            error_ = what;
            return false;
        }
        if (!progress_("")) {
            error_ = "Cancelled";
            return false;
        }
        pause_(20);
    }
}

const IndiProperty* IndiMount::Find(const std::string& property) const {
    auto device = devices_.find(device_);
    if (device == devices_.end()) return nullptr;
    auto found = device->second.find(property);
    return found == device->second.end() ? nullptr : &found->second;
}

bool IndiMount::Open(const std::string& server, const std::string& device, int limitMs) {
    Close();
    error_.clear();
    devices_.clear();
    messages_.clear();
    parser_ = IndiParser();
    std::string address = IndiTcpAddress(server);
    server_ = server.empty() ? kIndiDefaultServer : server;
    if (address.empty()) {
        error_ = "Not an INDI server address: " + server;
        return false;
    }
    progress_("Connecting to the INDI server at " + server_);
    if (comm_.CommOpen(static_cast<int16_t>(slot_), address, kSettings9600Stop1) != 0) {
        error_ = "Unable to reach the INDI server at " + server_ + ": " + comm_.CommLastError.Message;
        comm_.CommClose(static_cast<int16_t>(slot_));
        return false;
    }
    open_ = true;
    device_ = device;
    std::string ask = "<getProperties version=\"1.7\"";
    if (!device.empty()) ask += " device=\"" + Escape(device) + "\"";
    if (!Send(ask + "/>\n")) return false;

    if (device.empty()) {
        // The first device that says it is a telescope.
        bool found = WaitFor(
            [this] {
                for (const auto& [name, properties] : devices_) {
                    auto info = properties.find("DRIVER_INFO");
                    if (properties.count("EQUATORIAL_EOD_COORD") ||
                        (info != properties.end() && (std::atoi(info->second.elements.count("DRIVER_INTERFACE")
                                                                    ? info->second.elements.at("DRIVER_INTERFACE").c_str()
                                                                    : "0") & 1))) {
                        device_ = name;
                        return true;
                    }
                }
                return false;
            },
            limitMs, "No telescope on the INDI server at " + server_);
        if (!found) return false;
    } else if (!WaitFor([this] { return Find("CONNECTION") != nullptr; }, limitMs,
                        "No device \"" + device + "\" on the INDI server at " + server_)) {
        return false;
    }
    const IndiProperty* connection = Find("CONNECTION");
    bool connected = connection != nullptr && connection->elements.count("CONNECT") &&
                     connection->elements.at("CONNECT") == "On";
    if (!connected && connection != nullptr) {
        progress_("Waiting for " + device_ + " to connect to the mount");
        if (!Send("<newSwitchVector device=\"" + Escape(device_) +
                  "\" name=\"CONNECTION\">\n  <oneSwitch name=\"CONNECT\">On</oneSwitch>\n</newSwitchVector>\n"))
            return false;
    }
    bool ready = WaitFor(
        [this] {
            const IndiProperty* c = Find("CONNECTION");
            if (c != nullptr && c->state == "Alert") {
                auto message = messages_.find(device_);
                error_ = "The INDI device \"" + device_ + "\" could not connect to its mount" +
                         (message != messages_.end() ? ": " + message->second : std::string());
                return false;
            }
            return Find("EQUATORIAL_EOD_COORD") != nullptr;
        },
        limitMs, "The INDI device \"" + device_ + "\" did not connect to its mount in time");
    return ready;
}

bool IndiMount::SetNumbers(const std::string& property, const std::map<std::string, double>& values) {
    std::string xml = "<newNumberVector device=\"" + Escape(device_) + "\" name=\"" + property + "\">\n";
    for (const auto& [name, value] : values) xml += "  <oneNumber name=\"" + name + "\">" + Number(value) + "</oneNumber>\n";
    xml += "</newNumberVector>\n";
    return Send(xml);
}

bool IndiMount::GoTo(double raHours, double decDegrees, int limitMs) {
    error_.clear();
    if (!Pump()) return false;
    const IndiProperty* coordSet = Find("ON_COORD_SET");
    if (coordSet != nullptr) {
        std::string mode = coordSet->elements.count("TRACK") ? "TRACK" : "SLEW";
        if (!Send("<newSwitchVector device=\"" + Escape(device_) + "\" name=\"ON_COORD_SET\">\n  <oneSwitch name=\"" + mode +
                  "\">On</oneSwitch>\n</newSwitchVector>\n"))
            return false;
    }
    // An object is followed once reached: mounts that can stop tracking are told to track.
    const IndiProperty* tracking = Find("TELESCOPE_TRACK_STATE");
    if (tracking != nullptr && tracking->elements.count("TRACK_ON") && tracking->elements.at("TRACK_ON") != "On") {
        if (!Send("<newSwitchVector device=\"" + Escape(device_) +
                  "\" name=\"TELESCOPE_TRACK_STATE\">\n  <oneSwitch name=\"TRACK_ON\">On</oneSwitch>\n</newSwitchVector>\n"))
            return false;
    }
    auto& coordinates = devices_[device_]["EQUATORIAL_EOD_COORD"];
    coordinates.state = "Pending";  // until the server answers this request
    if (!SetNumbers("EQUATORIAL_EOD_COORD", {{"RA", raHours}, {"DEC", decDegrees}})) return false;
    bool answered = WaitFor([this] { return Find("EQUATORIAL_EOD_COORD") && Find("EQUATORIAL_EOD_COORD")->state != "Pending"; },
                            limitMs, "The INDI server did not answer the GoTo");
    if (!answered) return false;
    if (Find("EQUATORIAL_EOD_COORD")->state == "Alert") {
        auto message = messages_.find(device_);
        error_ = "The mount refused the GoTo" + (message != messages_.end() ? ": " + message->second : std::string());
        return false;
    }
    return true;
}

bool IndiMount::Position(double& raHours, double& decDegrees, bool& slewing) {
    const IndiProperty* coordinates = Find("EQUATORIAL_EOD_COORD");
    if (coordinates == nullptr || !coordinates->elements.count("RA") || !coordinates->elements.count("DEC") ||
        !IndiNumber(coordinates->elements.at("RA"), raHours) || !IndiNumber(coordinates->elements.at("DEC"), decDegrees)) {
        error_ = "The INDI device \"" + device_ + "\" reports no position";
        return false;
    }
    slewing = coordinates->state == "Busy" || coordinates->state == "Pending";
    return true;
}

bool IndiMount::WaitForSlewEnd(int limitMs) {
    error_.clear();
    bool ended = WaitFor(
        [this] {
            const IndiProperty* c = Find("EQUATORIAL_EOD_COORD");
            return c != nullptr && c->state != "Busy" && c->state != "Pending";
        },
        limitMs, "The slew did not end in time");
    if (ended && Find("EQUATORIAL_EOD_COORD")->state == "Alert") {
        error_ = "The slew was stopped";
        return false;
    }
    return ended;
}

bool IndiMount::SendPlaceTime(const IndiPlaceTime& place, int limitMs) {
    error_.clear();
    if (!Pump()) return false;
    if (Find("GEOGRAPHIC_COORD") == nullptr || Find("TIME_UTC") == nullptr) {
        error_ = "The INDI device \"" + device_ + "\" takes no place and time";
        return false;
    }
    devices_[device_]["GEOGRAPHIC_COORD"].state = "Pending";
    devices_[device_]["TIME_UTC"].state = "Pending";
    double east = std::fmod(place.longitudeEast + 360.0, 360.0);
    char offset[32];
    std::snprintf(offset, sizeof offset, "%.2f", place.offsetHours);
    if (!SetNumbers("GEOGRAPHIC_COORD", {{"LAT", place.latitude}, {"LONG", east}, {"ELEV", place.elevation}})) return false;
    if (!Send("<newTextVector device=\"" + Escape(device_) + "\" name=\"TIME_UTC\">\n  <oneText name=\"UTC\">" +
              Escape(place.utc) + "</oneText>\n  <oneText name=\"OFFSET\">" + offset + "</oneText>\n</newTextVector>\n"))
        return false;
    bool answered = WaitFor(
        [this] { return Find("GEOGRAPHIC_COORD")->state != "Pending" && Find("TIME_UTC")->state != "Pending"; }, limitMs,
        "The INDI server did not answer the upload");
    if (!answered) return false;
    if (Find("GEOGRAPHIC_COORD")->state == "Alert" || Find("TIME_UTC")->state == "Alert") {
        auto message = messages_.find(device_);
        error_ = "The mount refused the place or the time" + (message != messages_.end() ? ": " + message->second : std::string());
        return false;
    }
    return true;
}

bool IndiMount::ReadPlaceTime(IndiPlaceTime& place, int limitMs) {
    error_.clear();
    bool have = WaitFor([this] { return Find("GEOGRAPHIC_COORD") != nullptr && Find("TIME_UTC") != nullptr; }, limitMs,
                        "The INDI device \"" + device_ + "\" reports no place and time");
    if (!have) return false;
    const IndiProperty* geographic = Find("GEOGRAPHIC_COORD");
    const IndiProperty* time = Find("TIME_UTC");
    double latitude = 0, longitude = 0, elevation = 0, offset = 0;
    auto value = [](const IndiProperty* p, const char* name) {
        return p->elements.count(name) ? p->elements.at(name) : std::string();
    };
    if (!IndiNumber(value(geographic, "LAT"), latitude) || !IndiNumber(value(geographic, "LONG"), longitude) ||
        value(time, "UTC").size() < 19) {
        error_ = "The INDI device \"" + device_ + "\" reports no valid place and time";
        return false;
    }
    IndiNumber(value(geographic, "ELEV"), elevation);
    IndiNumber(value(time, "OFFSET"), offset);
    place.latitude = latitude;
    place.longitudeEast = longitude > 180 ? longitude - 360 : longitude;
    place.elevation = elevation;
    place.utc = value(time, "UTC");
    place.offsetHours = offset;
    return true;
}

}  // namespace nocta
