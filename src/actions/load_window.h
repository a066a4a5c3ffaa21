// The Load window (LoadWindow): home files, GPS and telescope downloads.
#pragma once

#include <string>
#include <vector>

#include "state/controls.h"

namespace nocta {

struct App;

// Sorted names of the files in `folder` whose extension is ".HOM" in any case.
std::vector<std::string> ListHomeFiles(const std::string& folder);

void OnLoadWindowLoad(App& app);    // fills the home file list
void OnLoadWindowOk(App& app);      // OK: load the selected file
void OnLoadWindowCancel(App& app);  // Cancel
void OnLoadWindowClose(App& app);

}  // namespace nocta
