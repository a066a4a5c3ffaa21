#include "state/load_window_model.h"

namespace nocta {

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

}  // namespace nocta
