// What the main window shows, as plain data. The Qt window renders it; the display functions and
// handlers fill it.
#pragma once

#include "state/colour.h"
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

}  // namespace nocta
