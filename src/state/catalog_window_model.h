// What the catalog window shows, as plain data. The Qt window renders it; the display functions and
// handlers fill it.
#pragma once

#include <string>
#include <vector>

#include "kernel/catalog_contents.h"
#include "state/controls.h"

namespace nocta {

struct CatalogWindowModel {
    WindowModel window{"Select Catalog"};
    ControlModel defaultCatalogButton{"Default Catalog \"Full.nct\"", "Click to return to default catalog 'full.nct'"};
    ControlModel newCatalogButton{"Create New Catalog", "Click to create your own new catalog"};
    // The folder list: ".." (unless at the root) and the folder's subfolders;
    // `folder` is the folder it shows, kept between uses.
    ListModel folderList{{}, -1, "Double click this slide bar to select catalog directory"};
    std::string folder;
    // The file list: files of `folder` matching `pattern`, ignoring case.
    ListModel fileList{{}, -1, "Click this slide bar to select catalog"};
    std::string pattern = "*.NCT";
    // Beside each file its number of records ("29 415 records"), and what the
    // catalog in use holds, by catalog ("... 343 B, 316 Sh2, ...").
    std::vector<std::string> fileCounts;
    std::string contents;
    // Counts already made, again only when a file changes.
    struct Counted {
        std::string path;
        long long size = -1, time = -1;
        CatalogContents contents;
    };
    std::vector<Counted> counted;
};

}  // namespace nocta
