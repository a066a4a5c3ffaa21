#include "desktop/help_form.h"

#include <algorithm>
#include <filesystem>

#include "app/app.h"
#include "desktop/open_document.h"
#include "desktop/window_colours.h"
#include "common/text_numbers.h"

namespace nocta {

namespace {

namespace fs = std::filesystem;

constexpr const char* kGuideIndex = "NOCTAGuide.htm";

}  // namespace

std::string DocumentationAddress(App& app) {
    std::string address = app.platform.desktop.Environment("NOCTA_DOC_URL");
    if (!address.empty()) return address;
    return "file://" + (fs::path(app.state.AppDir) / kGuideIndex).string();
}

std::vector<std::string> HtmlFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        // "*.HTM*": any extension that begins with htm, whatever its case.
        std::string extension = UpperCase(it->path().extension().string());
        if (extension.rfind(".HTM", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return UpperCase(a) < UpperCase(b);
    });
    return names;
}

void HelpForm_Load(App& app) {
    auto& h = app.helpForm;
    h = HelpFormModel{};
    h.exists = true;
    h.window.caption = "NOCTA Help";
    h.Text1.caption = "   ";
    for (const HelpTopic& topic : HelpTopics()) h.List1.items.push_back(topic.title);
    h.Label2.caption = "Read Documentation for NOCTA+S";
    h.Label3.caption = "Latest NOCTA+S program information is on-line at";
    h.Label1.caption = " " + DocumentationAddress(app);
    h.Label1.foreColour = HelpLinkColour(app.state);
    h.fileFolder = app.state.AppDir;
    h.File1.items = HtmlFilesIn(h.fileFolder);
}

void Help_Click(App& app) {
    auto& s = app.state;
    auto& h = app.helpForm;
    if (!h.exists) HelpForm_Load(app);
    h.window.backColour = s.DialogBackColour;
    h.window.foreColour = s.ForeColour;
    h.Label1.backColour = s.DialogBackColour;  // its link colour stays, so it reads as a link on any background
    h.Label1.foreColour = HelpLinkColour(s);
    for (ControlModel* label : {&h.Label2, &h.Label3}) {
        label->backColour = s.DialogBackColour;
        label->foreColour = s.ForeColour;
    }
    h.Text1.backColour = s.DialogBackColour;
    h.Text1.foreColour = s.ForeColour;
    h.window.visible = true;
}

void HelpForm_List1_Click(App& app, int index) {
    auto& h = app.helpForm;
    h.List1.selected = index;
    std::string title = index >= 0 && index < static_cast<int>(h.List1.items.size()) ? h.List1.items[index] : "";
    for (const HelpTopic& topic : HelpTopics()) {
        if (title == topic.title) {
            h.Text1.caption = topic.text;
            return;
        }
    }
    h.Text1.caption = "Make a Selection";
}

void HelpForm_Text1_Change(App& app, const std::string& text) { app.helpForm.Text1.caption = text; }

void HelpForm_File1_Click(App& app, int index) {
    auto& h = app.helpForm;
    if (index < 0 || index >= static_cast<int>(h.File1.items.size())) return;
    h.File1.selected = index;
    // A failure (no browser, file removed) is not reported.
    OpenDocumentOrSay(app, (fs::path(h.fileFolder) / h.File1.items[index]).string());
}

void HelpForm_Label1_Click(App& app) { OpenDocumentOrSay(app, Trim(app.helpForm.Label1.caption)); }

void HelpForm_Label2_Click(App&) {}

void HelpForm_Unload(App& app) { app.helpForm = HelpFormModel{}; }

}  // namespace nocta
