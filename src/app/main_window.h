// The main window (MainWindow): its controls as models, the refresh and the display
// operations that rebuild each label from the program state.
#pragma once

#include "app/controls.h"

namespace nocta {

struct App;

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
    // Labels
    ControlModel title, catalogSearchHeading, locationHeading, generalNote;
    ControlModel dateLabel, timeLabel, universalTimeLabel, siderealTimeLabel;
    ControlModel latitudeLabel, longitudeLabel, scopeTypeLabel, catalogLabel;
    ControlModel name1Label, name2Label, name3Label, name4Label, name5Label;
    ControlModel magnitudeLabel, rightAscensionLabel, declinationLabel, altitudeLabel, azimuthLabel;
    ControlModel riseLabel, transitLabel, setLabel;
};

// Initial captions and tooltips of every control.
void InitialiseMainWindow(MainWindowModel& form);

// The full refresh, in its fixed order.
void RefreshAll(App& app);
// Timer tick: date, time, then the full refresh.
void OnRefreshTick(App& app);

// Display operations, one per label.
void ShowTitle(App& app);
void ShowLatitude(App& app);
void ShowLongitude(App& app);
void ShowCatalogName(App& app);
void ShowScopeType(App& app);
void ShowMagnitude(App& app);
void ShowName1(App& app);
void ShowName2(App& app);
void ShowName3(App& app);
void ShowName4(App& app);
void ShowName5(App& app);
void ShowRightAscension(App& app);
void ShowDeclination(App& app);
void ShowAltitude(App& app);
void ShowAzimuth(App& app);

// Blanks a label: its text in the background colour, no tooltip.
void BlankLabel(ControlModel& label, Colour backColour);

}  // namespace nocta

namespace nocta {
// Double-clicks that put a name on the clipboard.
void OnCatalogNameDoubleClicked(App& app);
void OnName1DoubleClicked(App& app);
void OnName2DoubleClicked(App& app);
void OnName3DoubleClicked(App& app);
void OnName4DoubleClicked(App& app);
void OnName5DoubleClicked(App& app);
}  // namespace nocta
