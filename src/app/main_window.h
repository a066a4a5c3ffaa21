// The main window (Form1): its controls as models, the refresh and the display
// operations that rebuild each label from the program state.
#pragma once

#include "app/controls.h"

namespace nocta {

struct App;

struct Form1Model {
    std::string title;
    Colour backColour = 192;
    Colour foreColour = 65535;
    bool visible = false;

    // Buttons
    ControlModel DateButton, TimeButton, LatitudeButton, LongitudeButton, RealTime;
    ControlModel CatalogButton, SimpleSearch, DetailedSearch, NextMatchButton, PreviousMatch;
    ControlModel WriteMatchButton, BestOf, ObjectButton, AddObject;
    ControlModel Command1, Scope, SkyChart, Command7, Command3, Command2, Help;
    ListModel List1;
    CheckModel Check1;
    // Labels
    ControlModel Label1, Label20, LocOpt, General;
    ControlModel Date, Time, gmt, SiderealTime;
    ControlModel Latitude, Longitude, ScopeType, Catalog;
    ControlModel Name1, Name2label, name3label, Name4label, Name5Label;
    ControlModel Magnitude, RightAsc, Declination, Altitude, Azimuth;
    ControlModel RiseTime, TransitTime, SetTime;
};

// Initial captions and tooltips of every control.
void InitialiseForm1(Form1Model& form);

// The full refresh, in its fixed order.
void Form_Load(App& app);
// Timer tick: date, time, then the full refresh.
void Timer1_Timer(App& app);

// Display operations, one per label.
void Label1_Change(App& app);
void Latitude_Change(App& app);
void Longitude_Change(App& app);
void Catalog_Change(App& app);
void ScopeType_Change(App& app);
void Magnitude_Change(App& app);
void Name1_Change(App& app);
void Name2label_Change(App& app);
void name3label_Change(App& app);
void Name4label_Change(App& app);
void Name5Label_Change(App& app);
void RightAsc_Change(App& app);
void Declination_Change(App& app);
void Altitude_Change(App& app);
void Azimuth_Change(App& app);

// Blanks a label: its text in the background colour, no tooltip.
void BlankLabel(ControlModel& label, Colour backColour);

}  // namespace nocta

namespace nocta {
// Double-clicks that put a name on the clipboard.
void Catalog_DblClick(App& app);
void Name1_DblClick(App& app);
void Name2label_DblClick(App& app);
void name3label_DblClick(App& app);
void Name4label_DblClick(App& app);
void Name5Label_DblClick(App& app);
}  // namespace nocta
