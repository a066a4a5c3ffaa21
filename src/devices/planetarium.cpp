#include "devices/planetarium.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "kernel/text_numbers.h"
#include "state/chart_links.h"

namespace nocta {

namespace {

constexpr const char* kBusUnknown = "org.freedesktop.DBus.Error.ServiceUnknown";
constexpr const char* kBusNoReply = "org.freedesktop.DBus.Error.NoReply";
constexpr const char* kBusNoServer = "org.freedesktop.DBus.Error.NoServer";

std::string KStarsFailure(const BusReply& reply, const std::string& method, int limitMs) {
    if (reply.errorName == kBusUnknown || reply.errorName == kBusNoServer)
        return "KStars is not running on this desktop's D-Bus (" + std::string(kKStarsService) + ").";
    if (reply.errorName == kBusNoReply) return KStarsSilentMessage((limitMs + 999) / 1000);
    return "KStars refused " + method + ": " + reply.error;
}

BusReply KStars(ChartLinks& links, const BusCall& call, int limitMs) {
    return links.CallBus(kKStarsService, kKStarsPath, kKStarsInterface, call, limitMs);
}

BusReply KStarsActions(ChartLinks& links, int limitMs) {
    return links.CallBus(kKStarsService, kKStarsPath, "org.kde.KMainWindow", {"actions", {}}, limitMs);
}

// The message when KStars cannot take calls yet (or at all); "" when it can.
std::string KStarsNotReady(ChartLinks& links, int limitMs) {
    BusReply reply = KStarsActions(links, limitMs);
    if (!reply.ok) return KStarsFailure(reply, "actions", limitMs);
    return reply.value.empty() ? "KStars is still starting: try again when its chart shows." : "";
}

std::optional<double> JsonNumber(const std::string& json, const std::vector<std::string>& path) {
    auto text = JsonValueAt(json, path);
    return text ? NumberOfText(*text) : std::nullopt;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string StellariumFailure(const HttpReply& reply, int port) {
    if (reply.refused) return StellariumPluginMessage(port);
    if (reply.timedOut) return "Stellarium did not answer on port " + std::to_string(port) + " in time.";
    if (reply.status == 0)
        return "Stellarium could not be reached on port " + std::to_string(port) + ": " + reply.error;
    return "Stellarium answered " + std::to_string(reply.status) + ": " + reply.body;
}

}  // namespace

std::string StellariumPluginMessage(int port) {
    return "Stellarium's Remote Control plugin does not answer on port " + std::to_string(port) +
           ". In Stellarium open Configuration (F2), Plugins, Remote Control: tick \"Load at startup\", restart "
           "Stellarium, then in the plugin's settings tick \"Server enabled\" and \"Enable automatically on "
           "startup\" (port " +
           std::to_string(port) + ").";
}

std::string KStarsSilentMessage(int waitedSeconds) {
    return "KStars did not answer on D-Bus within " + std::to_string(waitedSeconds) + " s.";
}

bool KStarsReady(ChartLinks& links) {
    BusReply reply = KStarsActions(links, 2000);
    return reply.ok && !reply.value.empty();
}

ChartResult PointKStars(ChartLinks& links, const ChartPointing& p, int limitMs) {
    if (std::string busy = KStarsNotReady(links, limitMs); !busy.empty()) return {false, busy};
    BusCall place = KStarsPlaceCall(p);
    BusReply reply = KStars(links, place, limitMs);
    if (!reply.ok) return {false, KStarsFailure(reply, place.method, limitMs)};
    // KStars reads a local time with the zone of the instant it shows now (its daylight rule):
    // set, look at the zone it now applies, set again until the two agree.
    double offset = p.zoneHours;
    for (int attempt = 0; attempt < 3; ++attempt) {
        BusCall time = KStarsTimeCall(p.julianDayUt, offset);
        reply = KStars(links, time, limitMs);
        if (!reply.ok) return {false, KStarsFailure(reply, time.method, limitMs)};
        reply = KStars(links, {"location", {}}, limitMs);
        if (!reply.ok) return {false, KStarsFailure(reply, "location", limitMs)};
        auto zone = JsonNumber(reply.value, {"tz"});
        if (!zone || *zone == offset) break;
        offset = *zone;
    }
    for (const BusCall& call : KStarsViewCalls(p)) {
        reply = KStars(links, call, limitMs);
        if (!reply.ok) return {false, KStarsFailure(reply, call.method, limitMs)};
    }
    return {true, ""};
}

std::optional<ChartView> ReadKStars(ChartLinks& links, const std::string& configFile, std::string& error) {
    if (error = KStarsNotReady(links, kKStarsCallMs); !error.empty()) return std::nullopt;
    BusReply reply = KStars(links, {"writeConfig", {}}, kKStarsCallMs);
    if (!reply.ok) {
        error = KStarsFailure(reply, "writeConfig", kKStarsCallMs);
        return std::nullopt;
    }
    std::string config = ReadWhole(configFile);
    auto ra = IniValue(config, "View", "FocusRA"), dec = IniValue(config, "View", "FocusDec");
    auto zoom = IniValue(config, "View", "ZoomFactor");
    ChartView view;
    auto raValue = ra ? NumberOfText(*ra) : std::nullopt, decValue = dec ? NumberOfText(*dec) : std::nullopt;
    if (!raValue || !decValue) {
        error = "KStars's options (" + configFile + ") hold no chart centre.";
        return std::nullopt;
    }
    view.raHours = *raValue;
    view.decDegrees = *decValue;
    reply = KStars(links, {"getSkyMapDimensions", {}}, kKStarsCallMs);
    auto zoomValue = zoom ? NumberOfText(*zoom) : std::nullopt;
    if (reply.ok && zoomValue && *zoomValue > 0) {
        auto width = NumberOfText(reply.value.substr(0, reply.value.find('x')));
        if (width) view.fieldDegrees = *width / *zoomValue * 180 / std::numbers::pi;
    }
    reply = KStars(links, {"location", {}}, kKStarsCallMs);
    if (!reply.ok) {
        error = KStarsFailure(reply, "location", kKStarsCallMs);
        return std::nullopt;
    }
    view.latitudeDegrees = JsonNumber(reply.value, {"latitude"}).value_or(0);
    view.longitudeDegrees = JsonNumber(reply.value, {"longitude"}).value_or(0);
    view.placeName = JsonValueAt(reply.value, {"name"}).value_or("");
    reply = KStars(links, {"getObjectPositionInfo", {std::string("Sun")}}, kKStarsCallMs);
    auto epoch = reply.ok ? XmlElementText(reply.value, "RA_Dec_Epoch_JD") : std::nullopt;
    view.julianDayUt = epoch ? NumberOfText(*epoch).value_or(0) : 0;
    return view;
}

std::optional<ChartObject> KStarsObject(ChartLinks& links, const std::string& name, std::string& error) {
    BusReply reply = KStars(links, {"getObjectDataXML", {name}}, kKStarsCallMs);
    if (!reply.ok) {
        error = KStarsFailure(reply, "getObjectDataXML", kKStarsCallMs);
        return std::nullopt;
    }
    auto number = [&reply](const char* tag) {
        auto text = XmlElementText(reply.value, tag);
        return text ? NumberOfText(*text) : std::nullopt;
    };
    auto ra = number("RA_J2000_Degrees"), dec = number("Dec_J2000_Degrees");
    auto raNow = number("RA_Degrees"), decNow = number("Dec_Degrees"), epoch = number("RA_Dec_Epoch_JD");
    if (!ra || !dec || !raNow || !decNow) {
        error = "KStars knows no object named " + name + ".";
        return std::nullopt;
    }
    ChartObject object;
    object.name = XmlElementText(reply.value, "Name").value_or(name);
    object.secondName = XmlElementText(reply.value, "Alt_Name").value_or("");
    object.magnitudeText = XmlElementText(reply.value, "Magnitude").value_or("");
    object.raJ2000Hours = *ra / 15;
    object.decJ2000Degrees = *dec;
    // The Moon and the planets come with a J2000 place of 0, 0: theirs is the place of date.
    if (*ra == 0 && *dec == 0 && epoch) {
        object.raJ2000Hours = *raNow / 15;
        object.decJ2000Degrees = *decNow;
        object.ofDateJulianDay = *epoch;
    }
    return object;
}

ChartResult KStarsCentredObject(ChartLinks& links, const std::string& configFile, ChartObject& object) {
    if (std::string busy = KStarsNotReady(links, kKStarsCallMs); !busy.empty()) return {false, busy};
    BusReply reply = KStars(links, {"writeConfig", {}}, kKStarsCallMs);
    if (!reply.ok) return {false, KStarsFailure(reply, "writeConfig", kKStarsCallMs)};
    auto name = IniValue(ReadWhole(configFile), "View", "FocusObject");
    if (!name || name->empty())
        return {false,
                "KStars centres on no object: centre one first (double-click it, or right-click it and "
                "choose Center & Track)."};
    std::string error;
    auto found = KStarsObject(links, *name, error);
    if (!found) return {false, error};
    object = *found;
    return {true, ""};
}

bool StellariumAnswers(ChartLinks& links, int port, bool& refused) {
    HttpReply reply = links.HttpGet(port, "/api/main/status", kStellariumCallMs);
    refused = reply.refused;
    return reply.status == 200;
}

ChartResult PointStellarium(ChartLinks& links, int port, const ChartPointing& p, int limitMs) {
    for (const FormRequest& request : StellariumRequests(p)) {
        HttpReply reply = links.HttpPost(port, request.path, request.Body(), limitMs);
        if (reply.status != 200) return {false, StellariumFailure(reply, port)};
    }
    return {true, ""};
}

std::optional<ChartView> ReadStellarium(ChartLinks& links, int port, std::string& error) {
    HttpReply view = links.HttpGet(port, "/api/main/view", kStellariumCallMs);
    if (view.status != 200) {
        error = StellariumFailure(view, port);
        return std::nullopt;
    }
    HttpReply status = links.HttpGet(port, "/api/main/status", kStellariumCallMs);
    if (status.status != 200) {
        error = StellariumFailure(status, port);
        return std::nullopt;
    }
    auto vector = JsonValueAt(view.body, {"j2000"});
    auto centre = vector ? RaDecOfVectorText(*vector) : std::nullopt;
    if (!centre) {
        error = "Stellarium reported no view direction.";
        return std::nullopt;
    }
    ChartView out;
    out.raHours = centre->raHours;
    out.decDegrees = centre->decDegrees;
    out.latitudeDegrees = JsonNumber(status.body, {"location", "latitude"}).value_or(0);
    out.longitudeDegrees = JsonNumber(status.body, {"location", "longitude"}).value_or(0);
    out.placeName = JsonValueAt(status.body, {"location", "name"}).value_or("");
    out.julianDayUt = JsonNumber(status.body, {"time", "jday"}).value_or(0);
    out.fieldDegrees = JsonNumber(status.body, {"view", "fov"}).value_or(0);
    return out;
}

ChartResult StellariumSelectedObject(ChartLinks& links, int port, ChartObject& object) {
    HttpReply reply = links.HttpGet(port, "/api/objects/info?format=json", kStellariumCallMs);
    if (reply.status == 404 || (reply.status >= 400 && reply.body.find("no current selection") != std::string::npos))
        return {false, "Nothing is selected in Stellarium: click an object there first."};
    if (reply.status != 200) return {false, StellariumFailure(reply, port)};
    auto ra = JsonNumber(reply.body, {"raJ2000"}), dec = JsonNumber(reply.body, {"decJ2000"});
    if (!ra || !dec) return {false, "Stellarium gave no position for the selected object."};
    ChartObject out;
    std::string name = JsonValueAt(reply.body, {"name"}).value_or("");
    std::string localized = JsonValueAt(reply.body, {"localized-name"}).value_or("");
    out.name = localized.empty() ? name : localized;
    out.secondName = localized.empty() || localized == name ? "" : name;
    out.raJ2000Hours = *ra / 15;
    out.decJ2000Degrees = *dec;
    if (auto magnitude = JsonValueAt(reply.body, {"vmag"})) {
        if (auto value = NumberOfText(*magnitude)) {
            out.magnitudeText = FormatDigits(*value, "0.00");
        }
    }
    object = out;
    return {true, ""};
}

bool ProcessRunning(const std::string& procFolder, const std::string& name) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(procFolder, ec)) {
        const std::string pid = entry.path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string comm = ReadWhole((entry.path() / "comm").string());
        while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\r')) comm.pop_back();
        if (comm == name) return true;
    }
    return false;
}

}  // namespace nocta
