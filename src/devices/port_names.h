// How the device "COM" + n becomes a device on this machine, and wiring the
// serial module to the program.
#pragma once

#include <functional>
#include <string>

namespace nocta {

class CommIO;
class EventPump;
class SerialSystem;

// "COMn" -> the path in NOCTA_COMn when set; else a file or symlink "COMn"
// in files.appDir (users point it at /dev/serial/by-id/..., which survives
// re-plugging; a small file holding "tcp://HOST:PORT" maps the port to that
// address); else /dev/ttyUSB(n-1). Any other name is taken as a path.
std::string ResolveComDevice(const std::string& name, const std::string& appDir,
                             const std::function<std::string(const std::string&)>& environment);

// The device name the conversations use: "COM" + telescope.comPort.
std::string ComDeviceName(int port);

// A line for a port row's tooltip: "COM1 opens /dev/ttyUSB0" (with the link
// target when the path `comm` maps the port to is a link).
std::string DescribeComDevice(const CommIO& comm, int port);

// Connects `comm` to the serial devices and the event pump. Each open maps its
// name with ResolveComDevice over `appDir` as it is at that moment (the caller
// keeps it alive) and `environment`.
void AttachSerial(CommIO& comm, SerialSystem& system, EventPump& events, const std::string& appDir,
                  std::function<std::string(const std::string&)> environment);

}  // namespace nocta
