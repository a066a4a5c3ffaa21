#include "actions/open_document.h"

#include "state/app.h"
#include "state/platform.h"
#include "state/script_run.h"

namespace nocta {

std::string CannotOpenDocumentMessage(const std::string& pathOrUrl) {
    return "Cannot open " + pathOrUrl +
           "\nThe desktop has no program to show it (a web browser or text viewer); open it by hand or install one.";
}

bool OpenDocumentOrSay(App& app, const std::string& pathOrUrl) {
    if (app.platform.desktop.OpenDocument(pathOrUrl)) return true;
    if (!app.state.script.active)
        app.platform.dialogs.MessageBox(CannotOpenDocumentMessage(pathOrUrl), MessageButtons::Ok);
    return false;
}

}  // namespace nocta
