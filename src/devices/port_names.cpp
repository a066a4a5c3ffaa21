#include "devices/port_names.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "state/comm_io.h"

namespace nocta {

namespace {

// n of "COMn" for n 1 to 99; 0 when the name is not of that form.
int ComNumber(const std::string& name) {
    if (name.size() < 4 || name.size() > 5 || name.compare(0, 3, "COM") != 0) return 0;
    int n = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n >= 1 && name[3] != '0' ? n : 0;
}

// A regular file "COMn" holding a network address ("tcp://192.168.4.1:4030")
// maps the port to that address; anything else is the device itself.
std::string NetworkAddressIn(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) return {};
    if (std::filesystem::file_size(file, ec) > 256 || ec) return {};
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    std::size_t start = 0;
    while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start]))) ++start;
    line = line.substr(start);
    return line.find("://") != std::string::npos ? line : std::string();
}

}  // namespace

std::string ResolveComDevice(const std::string& name, const std::string& appDir,
                             const std::function<std::string(const std::string&)>& environment) {
    int n = ComNumber(name);
    if (n == 0) return name;
    if (environment) {
        std::string fromEnvironment = environment("NOCTA_" + name);
        if (!fromEnvironment.empty()) return fromEnvironment;
    }
    if (!appDir.empty()) {
        std::filesystem::path inAppDir = std::filesystem::path(appDir) / name;
        std::error_code ec;
        // A link whose target is unplugged still counts: opening it then names it.
        if (std::filesystem::exists(std::filesystem::symlink_status(inAppDir, ec))) {
            std::string address = NetworkAddressIn(inAppDir);
            return address.empty() ? inAppDir.string() : address;
        }
    }
    return "/dev/ttyUSB" + std::to_string(n - 1);
}

std::string ComDeviceName(int port) { return "COM" + std::to_string(port); }

std::string DescribeComDevice(const CommIO& comm, int port) {
    std::string name = ComDeviceName(port);
    std::string path = comm.DevicePathFor(name);
    std::string text = name + " opens " + path;
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        auto target = std::filesystem::read_symlink(path, ec);
        if (!ec) text += " (-> " + target.string() + ")";
    }
    return text;
}

void AttachSerial(CommIO& comm, SerialSystem& system, EventPump& events, const std::string& appDir,
                  std::function<std::string(const std::string&)> environment) {
    comm.Attach(&system, &events, [&appDir, environment = std::move(environment)](const std::string& name) {
        return ResolveComDevice(name, appDir, environment);
    });
}

}  // namespace nocta
