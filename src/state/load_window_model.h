// What the Load window shows, as plain data. The Qt window renders it; the display functions and
// handlers fill it.
#pragma once

#include <string>
#include <vector>

#include "state/controls.h"

namespace nocta {

struct LoadWindowModel;
// Captions and tooltips of the window's controls.
void InitialiseLoadWindow(LoadWindowModel& model);

struct LoadWindowModel {
    LoadWindowModel() { InitialiseLoadWindow(*this); }
    WindowModel window;
    ListModel homeFileList;  // the *.HOM files of files.appDir
    ControlModel okButton, cancelButton, gpsLoadButton, scopeLoadButton, gpsStatusLabel;
    CheckModel loadTimeCheck;
};

}  // namespace nocta
