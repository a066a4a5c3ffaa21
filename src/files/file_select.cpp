#include "files/file_select.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/app.h"
#include "catalog/search.h"
#include "common/text_numbers.h"
#include "files/home_file.h"

namespace fs = std::filesystem;

namespace nocta {

namespace {
constexpr int16_t kGpsSlot = 3;
}

void InitialiseLoadWindow(LoadWindowModel& w) {
    w.window.caption = "Load Home Location File or GPS Data";
    w.homeFileList.tooltip = "Click this scroll bar to load location & options from a file";
    w.okButton.caption = "OK";
    w.okButton.tooltip = "Load the selected file";
    w.cancelButton.caption = "Cancel";
    w.gpsLoadButton.caption = "Load From GPS Device";
    w.gpsLoadButton.tooltip = "Begin the process of loading data from a hand-held GPS receiver";
    w.scopeLoadButton.caption = "Load Position from Telescope";
    w.scopeLoadButton.tooltip = "Begin the process of loading data from a Celestron GPS telescope";
    w.loadTimeCheck.control.caption = "Load Time From GPS or Scope";
    w.loadTimeCheck.control.tooltip = "If this box is unchecked, the GPS will set the location, but not the time";
    w.gpsStatusLabel.caption = "GPS Status";
}

std::vector<std::string> ListHomeFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (name.size() > 4 && UpperCase(Right(name, 4)) == ".HOM") names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string ua = UpperCase(a), ub = UpperCase(b);
        return ua != ub ? ua < ub : a < b;
    });
    return names;
}

void OnLoadWindowLoad(App& app) {
    auto& w = app.loadWindow;
    w.homeFileList.items = ListHomeFiles(app.state.AppDir);
    w.homeFileList.selected = -1;
    w.loadTimeCheck.checked = !app.state.GPSLocationOnly;
    w.gpsLoadButton.enabled = true;
    w.okButton.enabled = true;
}

void OnLoadWindowOk(App& app) {
    auto& s = app.state;
    auto& w = app.loadWindow;
    if (w.homeFileList.selected < 0 || w.homeFileList.selected >= static_cast<int>(w.homeFileList.items.size())) {
        app.platform.dialogs.MessageBox("No File Selected!", MessageButtons::Ok);
        return;
    }
    const std::string previousName = s.HomeFileName;
    s.HomeFileName = w.homeFileList.items[static_cast<std::size_t>(w.homeFileList.selected)];
    auto firstUse = LoadHomeFile(app);
    if (!firstUse) {
        // Unreadable: the message has been shown and nothing was applied.
        s.HomeFileName = previousName;
        return;
    }
    if (*firstUse < 1000000) WriteHomeFile(app);
    ResetSearch(app);
    w.window.visible = false;
}

void OnLoadWindowCancel(App& app) { app.loadWindow.window.visible = false; }

void OnLoadWindowClose(App& app) {
    app.comm.CommClose(kGpsSlot);
    app.loadWindow.window.visible = false;
}

}  // namespace nocta
