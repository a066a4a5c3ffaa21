// Opening a file or web address with the desktop's default application, and
// saying so when the desktop has nothing to open it with.
#pragma once

#include <string>

namespace nocta {

class Desktop;
class Dialogs;

// The message for a document the desktop could not open.
std::string CannotOpenDocumentMessage(const std::string& pathOrUrl);

// Opens `pathOrUrl`; on failure shows CannotOpenDocumentMessage unless `quiet`
// (a script run). True when the desktop opened it.
bool OpenDocumentOrSay(Desktop& desktop, Dialogs& dialogs, bool quiet, const std::string& pathOrUrl);

}  // namespace nocta
