// The Load window (LoadWindow): home files, GPS and telescope downloads.
#pragma once

#include <string>
#include <vector>

#include "app/controls.h"

namespace nocta {

struct App;

struct LoadWindowModel;
// Captions and tooltips of the window's controls.
void InitialiseLoadWindow(LoadWindowModel& model);

struct LoadWindowModel {
    LoadWindowModel() { InitialiseLoadWindow(*this); }
    WindowModel window;
    ListModel homeFileList;  // the *.HOM files of AppDir
    ControlModel okButton, cancelButton, gpsLoadButton, scopeLoadButton, gpsStatusLabel;
    CheckModel loadTimeCheck;
};

// Sorted names of the files in `folder` whose extension is ".HOM" in any case.
std::vector<std::string> ListHomeFiles(const std::string& folder);

void OnLoadWindowLoad(App& app);       // fills the home file list
void OnLoadWindowOk(App& app);  // OK: load the selected file
void OnLoadWindowCancel(App& app);  // Cancel
void OnLoadWindowClose(App& app);

}  // namespace nocta
