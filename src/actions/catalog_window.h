// The catalog window and catalog creation.
#pragma once

#include <string>
#include <vector>

#include "state/controls.h"

namespace nocta {

// Sorted names of the regular files in `folder` whose name matches a "*.EXT"
// pattern, ignoring case; hidden files left out.
std::vector<std::string> ListCatalogFiles(const std::string& folder, const std::string& pattern);
// Sorted names of the subfolders of `folder`, hidden ones left out.
std::vector<std::string> ListSubfolders(const std::string& folder);

// A new catalog's file name: ".NCT" appended, or put in place of a three-letter extension.
std::string NewCatalogFileName(const std::string& answer);

}  // namespace nocta

namespace nocta {
struct App;
// Main window's Catalog button: shows the window.
void OnCatalog(App& app);

void OnCatalogWindowLoad(App& app);
// Points the file list at `folder` (the folder list's new folder).
void OnCatalogFolderChanged(App& app, const std::string& folder);
// Opens the folder list's row (".." goes up).
void OnCatalogFolderOpened(App& app, int row);
void OnCatalogFileChosen(App& app, int row);
void OnDefaultCatalog(App& app);
void OnNewCatalog(App& app);
}  // namespace nocta
