// A mount under an INDI server, shared with the observer's other astronomy
// programs: INDI's XML protocol spoken over TCP through the serial module's
// port slots (the same connection, time-outs and errors as a network port).
// Every wait is bounded; progress goes to a callback that can give up.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "kernel/indi_xml.h"

namespace nocta {

class CommIO;

struct IndiPlaceTime {
    double latitude = 0;       // degrees, north positive
    double longitudeEast = 0;  // degrees, east positive
    // Metres: GEOGRAPHIC_COORD.ELEV, the "site elevation", for which INDI names no reference.
    double elevation = 0;
    std::string utc;         // "2026-12-18T21:30:05"
    double offsetHours = 0;  // local time minus UT
};

class IndiMount {
public:
    // `pause` lets time pass (and the window's events run); `progress` gets
    // status texts and returns false when the user gave up (window closed).
    IndiMount(CommIO& comm, int slot, std::function<void(int)> pause, std::function<bool(const std::string&)> progress);
    ~IndiMount();

    // Connects to the server, finds the device (the first with equatorial
    // coordinates when `device` is empty) and has it connect to its mount.
    // False with Error() set when any step fails or takes longer than `limitMs`.
    bool Open(const std::string& server, const std::string& device, int limitMs);
    void Close();

    // Slews to RA (hours) and Dec (degrees) of date; true once the mount took it (its
    // coordinates went Busy, or reached the target). A parked mount is refused before
    // anything is sent (Parked() then says so); a refusal passes the driver's message on.
    bool GoTo(double raHours, double decDegrees, int limitMs);
    // The mount reports itself parked (as last read).
    bool Parked() const;
    // Unparks the mount; true once the driver says it is unparked.
    bool Unpark(int limitMs);
    // The mount's coordinates of date as last reported, and whether it is slewing.
    bool Position(double& raHours, double& decDegrees, bool& slewing);
    // The state of the mount's coordinates as last reported ("Busy" while it slews), and the
    // driver's last message; empty when none came.
    std::string CoordinatesState() const;
    std::string DeviceMessage() const;
    // Waits until the slew is over (or `limitMs`); the position is then read.
    bool WaitForSlewEnd(int limitMs);

    bool SendPlaceTime(const IndiPlaceTime& place, int limitMs);
    bool ReadPlaceTime(IndiPlaceTime& place, int limitMs);

    const std::string& Error() const { return error_; }
    const std::string& Device() const { return device_; }

    // Reads what has arrived; false when the connection failed.
    bool Pump();

private:
    bool Send(const std::string& xml);
    // Pumps until `done` or `limitMs`; `what` names the wait in the error.
    bool WaitFor(const std::function<bool()>& done, int limitMs, const std::string& what);
    const IndiProperty* Find(const std::string& property) const;
    bool SetNumbers(const std::string& property, const std::map<std::string, double>& values);

    CommIO& comm_;
    int slot_;
    std::function<void(int)> pause_;
    std::function<bool(const std::string&)> progress_;
    bool open_ = false;
    std::string server_, device_, error_;
    IndiParser parser_;
    std::map<std::string, std::map<std::string, IndiProperty>> devices_;
    std::map<std::string, std::string> messages_;
};

}  // namespace nocta
