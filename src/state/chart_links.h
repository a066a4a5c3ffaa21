// What the sky-chart hand-off asks of the desktop: calls on the session's D-Bus and
// HTTP requests to programs on this machine. The Qt implementation is in
// platform/qt/qt_chart_links.h; every call waits at most its time limit and lets
// the window's events run meanwhile.
#pragma once

#include <string>

#include "kernel/sky_chart_requests.h"

namespace nocta {

struct BusReply {
    bool ok = false;
    std::string value;      // a string reply as it came; true/false for a Boolean one
    std::string errorName;  // "org.freedesktop.DBus.Error.ServiceUnknown", "...NoReply" (time limit)
    std::string error;      // the bus's text
};

struct HttpReply {
    int status = 0;         // HTTP status; 0 when no answer came
    bool refused = false;   // nothing listens on the port
    bool timedOut = false;  // connected, but no answer within the limit
    std::string body;
    std::string error;
};

class ChartLinks {
public:
    virtual ~ChartLinks() = default;
    virtual BusReply CallBus(const std::string& service, const std::string& path, const std::string& interface,
                             const BusCall& call, int limitMs) = 0;
    // Whether a program holds the bus name (false also when there is no session bus).
    virtual bool BusNameOwned(const std::string& service) = 0;
    // http://127.0.0.1:port/path; a POST sends an application/x-www-form-urlencoded body.
    virtual HttpReply HttpGet(int port, const std::string& path, int limitMs) = 0;
    virtual HttpReply HttpPost(int port, const std::string& path, const std::string& form, int limitMs) = 0;
};

}  // namespace nocta
