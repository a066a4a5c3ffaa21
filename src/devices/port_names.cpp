#include "devices/port_names.h"

#include <filesystem>

#include "state/app.h"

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
        if (std::filesystem::exists(std::filesystem::symlink_status(inAppDir, ec))) return inAppDir.string();
    }
    return "/dev/ttyUSB" + std::to_string(n - 1);
}

std::string ComDeviceName(int port) { return "COM" + std::to_string(port); }

std::string DescribeComDevice(App& app, int port) {
    std::string name = ComDeviceName(port);
    std::string path = app.comm.DevicePathFor(name);
    std::string text = name + " opens " + path;
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        auto target = std::filesystem::read_symlink(path, ec);
        if (!ec) text += " (-> " + target.string() + ")";
    }
    return text;
}

void AttachSerial(App& app, SerialSystem& system) {
    app.comm.Attach(&system, &app.platform.events, [&app](const std::string& name) {
        return ResolveComDevice(name, app.state.files.appDir,
                                [&app](const std::string& variable) { return app.platform.desktop.Environment(variable); });
    });
}

}  // namespace nocta
