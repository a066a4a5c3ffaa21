#include "devices/indi_client.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kernel/angles.h"
#include "state/comm_io.h"
#include "state/line_settings.h"

namespace nocta {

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
        error_ = "Unable to reach the INDI server at " + server_ + ": " + comm_.commLastError.message;
        comm_.CommClose(static_cast<int16_t>(slot_));
        return false;
    }
    open_ = true;
    device_ = device;
    std::string ask = "<getProperties version=\"1.7\"";
    if (!device.empty()) ask += " device=\"" + IndiEscape(device) + "\"";
    if (!Send(ask + "/>\n")) return false;

    if (device.empty()) {
        // The first device that says it is a telescope.
        bool found = WaitFor(
            [this] {
                for (const auto& [name, properties] : devices_) {
                    auto info = properties.find("DRIVER_INFO");
                    if (properties.count("EQUATORIAL_EOD_COORD") ||
                        (info != properties.end() &&
                         (std::atoi(info->second.elements.count("DRIVER_INTERFACE")
                                        ? info->second.elements.at("DRIVER_INTERFACE").c_str()
                                        : "0") &
                          1))) {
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
    bool connected =
        connection != nullptr && connection->elements.count("CONNECT") && connection->elements.at("CONNECT") == "On";
    if (!connected && connection != nullptr) {
        progress_("Waiting for " + device_ + " to connect to the mount");
        if (!Send("<newSwitchVector device=\"" + IndiEscape(device_) +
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
    std::string xml = "<newNumberVector device=\"" + IndiEscape(device_) + "\" name=\"" + property + "\">\n";
    for (const auto& [name, value] : values)
        xml += "  <oneNumber name=\"" + name + "\">" + IndiNumberText(value) + "</oneNumber>\n";
    xml += "</newNumberVector>\n";
    return Send(xml);
}

bool IndiMount::GoTo(double raHours, double decDegrees, int limitMs) {
    error_.clear();
    if (!Pump()) return false;
    if (Parked()) {
        error_ = "The INDI mount \"" + device_ + "\" is parked: unpark it before a GoTo";
        return false;
    }
    const IndiProperty* coordSet = Find("ON_COORD_SET");
    if (coordSet != nullptr) {
        std::string mode = coordSet->elements.count("TRACK") ? "TRACK" : "SLEW";
        if (!Send("<newSwitchVector device=\"" + IndiEscape(device_) +
                  "\" name=\"ON_COORD_SET\">\n  <oneSwitch name=\"" + mode + "\">On</oneSwitch>\n</newSwitchVector>\n"))
            return false;
    }
    // An object is followed once reached: mounts that can stop tracking are told to track.
    const IndiProperty* tracking = Find("TELESCOPE_TRACK_STATE");
    if (tracking != nullptr && tracking->elements.count("TRACK_ON") && tracking->elements.at("TRACK_ON") != "On") {
        if (!Send("<newSwitchVector device=\"" + IndiEscape(device_) +
                  "\" name=\"TELESCOPE_TRACK_STATE\">\n  <oneSwitch "
                  "name=\"TRACK_ON\">On</oneSwitch>\n</newSwitchVector>\n"))
            return false;
    }
    messages_.erase(device_);  // what the driver says from here on is about this GoTo
    auto& coordinates = devices_[device_]["EQUATORIAL_EOD_COORD"];
    coordinates.state = "Pending";  // until the server reports the coordinates again
    if (!SetNumbers("EQUATORIAL_EOD_COORD", {{"RA", raHours}, {"DEC", decDegrees}})) return false;
    // Drivers report their coordinates all the time: an Idle or Ok report is no answer
    // unless the mount stands at the target, or the driver said why it did not move.
    auto atTarget = [&](const IndiProperty& c) {
        double ra = 0, dec = 0;
        if (!c.elements.count("RA") || !c.elements.count("DEC") || !ParseIndiNumber(c.elements.at("RA"), ra) ||
            !ParseIndiNumber(c.elements.at("DEC"), dec))
            return false;
        double raApart =
            std::fabs(std::remainder((ra - raHours) * 15, 360.0)) * std::cos(decDegrees / kDegreesPerRadian);
        return raApart < 1.0 / 60 && std::fabs(dec - decDegrees) < 1.0 / 60;
    };
    bool refused = false;
    bool answered = WaitFor(
        [&] {
            auto& c = devices_[device_]["EQUATORIAL_EOD_COORD"];
            if (c.state == "Pending") return false;
            if (c.state == "Busy" || c.state == "Alert" || atTarget(c)) return true;
            refused = messages_.count(device_) != 0;
            c.state = "Pending";  // a report from before the driver took the request
            return refused;
        },
        limitMs, "The mount did not take the GoTo");
    auto message = messages_.find(device_);
    const std::string said = message != messages_.end() ? ": " + message->second : std::string();
    if (!answered) {
        if (error_ == "The mount did not take the GoTo") error_ += said;
        return false;
    }
    if (refused || Find("EQUATORIAL_EOD_COORD")->state == "Alert") {
        error_ = "The mount refused the GoTo" + said;
        return false;
    }
    return true;
}

bool IndiMount::Parked() const {
    const IndiProperty* park = Find("TELESCOPE_PARK");
    return park != nullptr && park->elements.count("PARK") && park->elements.at("PARK") == "On";
}

bool IndiMount::Unpark(int limitMs) {
    error_.clear();
    if (!Pump()) return false;
    if (!Parked()) return true;
    messages_.erase(device_);
    devices_[device_]["TELESCOPE_PARK"].state = "Pending";
    if (!Send("<newSwitchVector device=\"" + IndiEscape(device_) +
              "\" name=\"TELESCOPE_PARK\">\n  <oneSwitch name=\"UNPARK\">On</oneSwitch>\n</newSwitchVector>\n"))
        return false;
    bool answered = WaitFor(
        [this] {
            const IndiProperty* park = Find("TELESCOPE_PARK");
            return park->state == "Alert" || (park->state != "Pending" && park->state != "Busy" && !Parked());
        },
        limitMs, "The INDI device \"" + device_ + "\" did not unpark in time");
    if (answered && Find("TELESCOPE_PARK")->state == "Alert") {
        auto message = messages_.find(device_);
        error_ =
            "The mount could not be unparked" + (message != messages_.end() ? ": " + message->second : std::string());
        return false;
    }
    return answered;
}

bool IndiMount::Position(double& raHours, double& decDegrees, bool& slewing) {
    const IndiProperty* coordinates = Find("EQUATORIAL_EOD_COORD");
    if (coordinates == nullptr || !coordinates->elements.count("RA") || !coordinates->elements.count("DEC") ||
        !ParseIndiNumber(coordinates->elements.at("RA"), raHours) ||
        !ParseIndiNumber(coordinates->elements.at("DEC"), decDegrees)) {
        error_ = "The INDI device \"" + device_ + "\" reports no position";
        return false;
    }
    slewing = coordinates->state == "Busy" || coordinates->state == "Pending";
    return true;
}

std::string IndiMount::CoordinatesState() const {
    const IndiProperty* coordinates = Find("EQUATORIAL_EOD_COORD");
    return coordinates == nullptr ? std::string() : coordinates->state;
}

std::string IndiMount::DeviceMessage() const {
    auto message = messages_.find(device_);
    return message == messages_.end() ? std::string() : message->second;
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
    if (!SetNumbers("GEOGRAPHIC_COORD", {{"LAT", place.latitude}, {"LONG", east}, {"ELEV", place.elevation}}))
        return false;
    if (!Send("<newTextVector device=\"" + IndiEscape(device_) + "\" name=\"TIME_UTC\">\n  <oneText name=\"UTC\">" +
              IndiEscape(place.utc) + "</oneText>\n  <oneText name=\"OFFSET\">" + offset +
              "</oneText>\n</newTextVector>\n"))
        return false;
    bool answered =
        WaitFor([this] { return Find("GEOGRAPHIC_COORD")->state != "Pending" && Find("TIME_UTC")->state != "Pending"; },
                limitMs, "The INDI server did not answer the upload");
    if (!answered) return false;
    if (Find("GEOGRAPHIC_COORD")->state == "Alert" || Find("TIME_UTC")->state == "Alert") {
        auto message = messages_.find(device_);
        error_ = "The mount refused the place or the time" +
                 (message != messages_.end() ? ": " + message->second : std::string());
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
    if (!ParseIndiNumber(value(geographic, "LAT"), latitude) ||
        !ParseIndiNumber(value(geographic, "LONG"), longitude) || value(time, "UTC").size() < 19) {
        error_ = "The INDI device \"" + device_ + "\" reports no valid place and time";
        return false;
    }
    ParseIndiNumber(value(geographic, "ELEV"), elevation);
    ParseIndiNumber(value(time, "OFFSET"), offset);
    place.latitude = latitude;
    place.longitudeEast = longitude > 180 ? longitude - 360 : longitude;
    place.elevation = elevation;
    place.utc = value(time, "UTC");
    place.offsetHours = offset;
    return true;
}

}  // namespace nocta
