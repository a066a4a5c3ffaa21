// The Load window (FileSelect): home files, GPS and telescope downloads.
#pragma once

#include <string>
#include <vector>

#include "app/controls.h"

namespace nocta {

struct App;

struct FileSelectModel;
// Captions and tooltips of the window's controls.
void InitialiseFileSelect(FileSelectModel& model);

struct FileSelectModel {
    FileSelectModel() { InitialiseFileSelect(*this); }
    WindowModel window;
    ListModel File1;  // the *.HOM files of AppDir
    ControlModel Command1, Command2, GPSload, ScopeGPS, GPSstatus;
    CheckModel Check1;
};

// Sorted names of the files in `folder` whose extension is ".HOM" in any case.
std::vector<std::string> ListHomeFiles(const std::string& folder);

void FileSelect_Form_Load(App& app);       // fills File1
void FileSelect_Command1_Click(App& app);  // OK: load the selected file
void FileSelect_Command2_Click(App& app);  // Cancel
void FileSelect_Form_QueryUnload(App& app);

}  // namespace nocta
