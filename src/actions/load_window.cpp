#include "actions/load_window.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "actions/home_file.h"
#include "actions/search.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/comm_io.h"
#include "state/files_state.h"
#include "state/load_window_model.h"
#include "state/platform.h"
#include "state/telescope_settings.h"

namespace fs = std::filesystem;

namespace nocta {

namespace {
constexpr int16_t kGpsSlot = 3;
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
    w.homeFileList.items = ListHomeFiles(app.state.files.appDir);
    w.homeFileList.selected = -1;
    w.loadTimeCheck.checked = !app.state.telescope.gpsLocationOnly;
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
    const std::string previousName = s.files.homeFileName;
    s.files.homeFileName = w.homeFileList.items[static_cast<std::size_t>(w.homeFileList.selected)];
    auto firstUse = LoadHomeFile(app);
    if (!firstUse) {
        // Unreadable: the message has been shown and nothing was applied.
        s.files.homeFileName = previousName;
        return;
    }
    if (*firstUse < 1000000) WriteHomeFile(app);
    ResetSearch(app.state, app.mainWindow, app.search);
    w.window.visible = false;
}

void OnLoadWindowCancel(App& app) { app.loadWindow.window.visible = false; }

void OnLoadWindowClose(App& app) {
    app.comm.CommClose(kGpsSlot);
    app.loadWindow.window.visible = false;
}

}  // namespace nocta
