// What each window shows, as plain data: the Qt windows render these models
// and the display functions and handlers fill them.
#pragma once

#include <string>
#include <vector>

#include "kernel/catalog_contents.h"
#include "state/controls.h"

namespace nocta {

struct MainWindowModel {
    std::string caption;
    Colour backColour = 192;
    Colour foreColour = 65535;
    bool visible = false;

    // Buttons
    ControlModel dateButton, timeButton, latitudeButton, longitudeButton, realTimeButton;
    ControlModel catalogButton, simpleSearchButton, detailedSearchButton, nextMatchButton, previousMatchButton;
    ControlModel saveMatchesButton, bestOfTheSkyButton, objectButton, addObjectButton;
    ControlModel goToButton, scopeButton, skyChartButton, observingLogButton, loadButton, saveButton, helpButton;
    ListModel solarSystemList;
    CheckModel nightVision;
    CheckModel precisePositions;
    // Labels
    ControlModel title, catalogSearchHeading, locationHeading, generalNote;
    ControlModel dateLabel, timeLabel, universalTimeLabel, siderealTimeLabel;
    ControlModel latitudeLabel, longitudeLabel, scopeTypeLabel, catalogLabel;
    ControlModel name1Label, name2Label, name3Label, name4Label, name5Label;
    ControlModel magnitudeLabel, rightAscensionLabel, declinationLabel, altitudeLabel, azimuthLabel;
    ControlModel riseLabel, transitLabel, setLabel;
};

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

// The search progress window ("Searching") with its Cancel button.
struct SearchProgressWindowModel {
    WindowModel window{"Searching"};
    ControlModel progressLabel;
    ControlModel cancelButton{"Cancel", "This button will cancel the ongoing search"};
};

// Option buttons are exclusive: `checked` marks the selected one. The text
// boxes hold their typed text (single-byte) in `caption`.
struct EntryWindowModel {
    WindowModel window;
    CheckModel firstOption, secondOption, thirdOption;
    CheckModel chartOption;  // "Load from Sky Chart": the object picked in KStars or Stellarium
    ControlModel firstFieldLabel, secondFieldLabel;
    ControlModel firstField, secondField;
    ControlModel progressLabel;  // progress of a telescope read-back
    ControlModel okButton;
    // Not in the old window, which had only its close box as a way out.
    ControlModel cancelButton{"Cancel", "Close without entering anything"};
};

struct TelescopeWindowModel {
    WindowModel window;
    ListModel telescopeList;                   // telescope rows
    ListModel portList;                        // "Com1" to "Com8"
    std::vector<std::string> portRowTooltips;  // which device each port row opens
    ControlModel okButton, cancelButton, uploadButton, statusLabel, instructionLabel;
    // Shown with the INDI mount's row only; a field's caption is its text.
    ControlModel indiServerLabel, indiServerField, indiDeviceLabel, indiDeviceField;
};

struct HelpWindowModel {
    WindowModel window;                 // "NOCTA Help"
    bool exists = false;                // created by Help, destroyed by its close box
    ListModel topicList;                // topic titles
    ControlModel topicText;             // the chosen topic's text (caption)
    ControlModel documentationLink;     // " " + documentation address, opens it
    ControlModel documentationHeading;  // "Read Documentation for NOCTA+S"
    ControlModel onlineNote;            // "Latest NOCTA+S program information is on-line at"
    ListModel pageList;                 // HTML pages of the folder below
    std::string pageFolder;
};

}  // namespace nocta
