// The help window (HelpForm): 53 topics, the HTML pages of AppDir, the
// documentation address.
#pragma once

#include <string>
#include <vector>

#include "app/controls.h"

namespace nocta {

struct App;

struct HelpTopic {
    const char* title;
    const char* text;
};

// The topic table in list order.
const std::vector<HelpTopic>& HelpTopics();

struct HelpFormModel {
    WindowModel window;   // "NOCTA Help"
    bool exists = false;  // created by Help, destroyed by its close box
    ListModel List1;      // topic titles
    ControlModel Text1;   // the chosen topic's text (caption)
    ControlModel Label1;  // " " + documentation address, opens it
    ControlModel Label2;  // "Read Documentation for NOCTA+S"
    ControlModel Label3;  // "Latest NOCTA+S program information is on-line at"
    ListModel File1;      // HTML pages of the folder below
    std::string fileFolder;
};

// NOCTA_DOC_URL, else the guide's own index page in AppDir.
std::string DocumentationAddress(App& app);
// Names of the HTML pages (extension beginning ".htm", any case) in `folder`, sorted.
std::vector<std::string> HtmlFilesIn(const std::string& folder);

}  // namespace nocta

namespace nocta {

// The main window's Help button: creates the window when needed, applies the colours, shows it.
void Help_Click(App& app);
// The window's own events.
void HelpForm_Load(App& app);
void HelpForm_List1_Click(App& app, int index);
void HelpForm_Text1_Change(App& app, const std::string& text);
void HelpForm_File1_Click(App& app, int index);
void HelpForm_Label1_Click(App& app);
void HelpForm_Label2_Click(App& app);
// The close box: the window is destroyed; the next Help creates it anew.
void HelpForm_Unload(App& app);
}  // namespace nocta
