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

void InitialiseFileSelect(FileSelectModel& w) {
    w.window.caption = "Load Home Location File or GPS Data";
    w.File1.tooltip = "Click this scroll bar to load location & options from a file";
    w.Command1.caption = "OK";
    w.Command1.tooltip = "Load the selected file";
    w.Command2.caption = "Cancel";
    w.GPSload.caption = "Load From GPS Device";
    w.GPSload.tooltip = "Begin the process of loading data from a hand-held GPS receiver";
    w.ScopeGPS.caption = "Load Position from Telescope";
    w.ScopeGPS.tooltip = "Begin the process of loading data from a Celestron GPS telescope";
    w.Check1.control.caption = "Load Time From GPS or Scope";
    w.Check1.control.tooltip = "If this box is unchecked, the GPS will set the location, but not the time";
    w.GPSstatus.caption = "GPS Status";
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

void FileSelect_Form_Load(App& app) {
    auto& w = app.fileSelect;
    w.File1.items = ListHomeFiles(app.state.AppDir);
    w.File1.selected = -1;
    w.Check1.checked = !app.state.GPSLocationOnly;
    w.GPSload.enabled = true;
    w.Command1.enabled = true;
}

void FileSelect_Command1_Click(App& app) {
    auto& s = app.state;
    auto& w = app.fileSelect;
    if (w.File1.selected < 0 || w.File1.selected >= static_cast<int>(w.File1.items.size())) {
        app.platform.dialogs.MessageBox("No File Selected!", MessageButtons::Ok);
        return;
    }
    const std::string previousName = s.HomeFileName;
    s.HomeFileName = w.File1.items[static_cast<std::size_t>(w.File1.selected)];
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

void FileSelect_Command2_Click(App& app) { app.fileSelect.window.visible = false; }

void FileSelect_Form_QueryUnload(App& app) {
    app.comm.CommClose(kGpsSlot);
    app.fileSelect.window.visible = false;
}

}  // namespace nocta
