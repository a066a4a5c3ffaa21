// What the help window shows, as plain data. The Qt window renders it; the display functions and
// handlers fill it.
#pragma once

#include <string>
#include <vector>

#include "state/controls.h"

namespace nocta {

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
