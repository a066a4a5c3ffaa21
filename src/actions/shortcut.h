// The launcher on the user's desktop made at the first run: a freedesktop
// launcher "NOCTA.desktop" that starts this program with files.appDir as its folder.
#pragma once

#include <string>

namespace nocta {

class Desktop;
class Dialogs;
struct ScriptRun;

// Writes the launcher to the desktop folder, starting the program in `appDir`; failures are
// said in a message box, and a script run without a desktop is passed over in silence.
void CreateDesktopShortcut(Desktop& desktopPlatform, Dialogs& dialogs, const ScriptRun& script,
                           const std::string& appDir);

// The launcher file's text for a program path and working folder, with its icon (a theme name
// or a file; "" for none) and the NOCTA_APPDIR the program is to start with ("" for none).
std::string DesktopLauncherText(const std::string& programPath, const std::string& workingDirectory,
                                const std::string& icon, const std::string& appDirVariable);
// This program's own path ("" when the system does not tell).
std::string ThisProgramPath();

}  // namespace nocta
