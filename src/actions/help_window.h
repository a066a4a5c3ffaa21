// The help window (HelpWindow): 53 topics, the HTML pages of files.appDir, the
// documentation address.
#pragma once

#include <string>
#include <vector>

#include "kernel/help_topics.h"
#include "state/controls.h"

namespace nocta {

struct App;
class Desktop;

// NOCTA_DOC_URL from the desktop's environment, else the guide's own index page in `appDir`.
std::string DocumentationAddress(Desktop& desktop, const std::string& appDir);
// Names of the HTML pages (extension beginning ".htm", any case) in `folder`, sorted.
std::vector<std::string> HtmlFilesIn(const std::string& folder);

}  // namespace nocta

namespace nocta {

// The main window's Help button: creates the window when needed, applies the colours, shows it.
void OnHelp(App& app);
// The window's own events.
void OnHelpWindowLoad(App& app);
void OnHelpTopicChosen(App& app, int index);
void OnHelpTextEdited(App& app, const std::string& text);
void OnHelpPageChosen(App& app, int index);
void OnDocumentationLink(App& app);
void OnReadDocumentation(App& app);
// The close box: the window is destroyed; the next Help creates it anew.
void OnHelpWindowClose(App& app);
}  // namespace nocta
