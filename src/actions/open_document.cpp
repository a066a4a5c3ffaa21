#include "actions/open_document.h"

#include "state/platform.h"

namespace nocta {

std::string CannotOpenDocumentMessage(const std::string& pathOrUrl) {
    return "Cannot open " + pathOrUrl +
           "\nThe desktop has no program to show it (a web browser or text viewer); open it by hand or install one.";
}

bool OpenDocumentOrSay(Desktop& desktop, Dialogs& dialogs, bool quiet, const std::string& pathOrUrl) {
    if (desktop.OpenDocument(pathOrUrl)) return true;
    if (!quiet) dialogs.MessageBox(CannotOpenDocumentMessage(pathOrUrl), MessageButtons::Ok);
    return false;
}

}  // namespace nocta
