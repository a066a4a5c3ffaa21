#include "actions/help_window.h"

#include <algorithm>
#include <filesystem>

#include "actions/open_document.h"
#include "actions/window_colours.h"
#include "kernel/help_topics.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/appearance.h"
#include "state/files_state.h"
#include "state/help_window_model.h"
#include "state/platform.h"
#include "state/script_run.h"

namespace nocta {

namespace {

namespace fs = std::filesystem;

constexpr const char* kGuideIndex = "NOCTAGuide.htm";

}  // namespace

std::string DocumentationAddress(Desktop& desktop, const std::string& appDir) {
    std::string address = desktop.Environment("NOCTA_DOC_URL");
    if (!address.empty()) return address;
    return "file://" + (fs::path(appDir) / kGuideIndex).string();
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
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
    return names;
}

void OnHelpWindowLoad(App& app) {
    auto& h = app.helpWindow;
    h = HelpWindowModel{};
    h.exists = true;
    h.window.caption = "NOCTA Help";
    h.topicText.caption = "   ";
    for (const HelpTopic& topic : HelpTopics()) h.topicList.items.push_back(topic.title);
    h.documentationHeading.caption = "Read Documentation for NOCTA+S";
    h.onlineNote.caption = "Latest NOCTA+S program information is on-line at";
    h.documentationLink.caption = " " + DocumentationAddress(app.platform.desktop, app.state.files.appDir);
    h.documentationLink.foreColour = HelpLinkColour(app.state);
    h.pageFolder = app.state.files.appDir;
    h.pageList.items = HtmlFilesIn(h.pageFolder);
    // The window opens on its first topic rather than on an empty page.
    if (!h.topicList.items.empty()) OnHelpTopicChosen(app, 0);
}

void OnHelp(App& app) {
    auto& s = app.state;
    auto& h = app.helpWindow;
    if (!h.exists) OnHelpWindowLoad(app);
    h.window.backColour = s.appearance.dialogBackColour;
    h.window.foreColour = s.appearance.foreColour;
    h.documentationLink.backColour =
        s.appearance.dialogBackColour;  // its link colour stays, so it reads as a link on any background
    h.documentationLink.foreColour = HelpLinkColour(s);
    for (ControlModel* label : {&h.documentationHeading, &h.onlineNote}) {
        label->backColour = s.appearance.dialogBackColour;
        label->foreColour = s.appearance.foreColour;
    }
    h.topicText.backColour = s.appearance.dialogBackColour;
    h.topicText.foreColour = s.appearance.foreColour;
    h.window.visible = true;
}

void OnHelpTopicChosen(App& app, int index) {
    auto& h = app.helpWindow;
    h.topicList.selected = index;
    std::string title =
        index >= 0 && index < static_cast<int>(h.topicList.items.size()) ? h.topicList.items[index] : "";
    for (const HelpTopic& topic : HelpTopics()) {
        if (title == topic.title) {
            h.topicText.caption = topic.text;
            return;
        }
    }
    h.topicText.caption = "Make a Selection";
}

void OnHelpTextEdited(App& app, const std::string& text) { app.helpWindow.topicText.caption = text; }

void OnHelpPageChosen(App& app, int index) {
    auto& h = app.helpWindow;
    if (index < 0 || index >= static_cast<int>(h.pageList.items.size())) return;
    h.pageList.selected = index;
    // A failure (no browser, file removed) is not reported.
    OpenDocumentOrSay(app.platform.desktop, app.platform.dialogs, app.state.script.active,
                      (fs::path(h.pageFolder) / h.pageList.items[index]).string());
}

void OnDocumentationLink(App& app) {
    OpenDocumentOrSay(app.platform.desktop, app.platform.dialogs, app.state.script.active,
                      Trim(app.helpWindow.documentationLink.caption));
}

void OnReadDocumentation(App&) {}

void OnHelpWindowClose(App& app) { app.helpWindow = HelpWindowModel{}; }

}  // namespace nocta
