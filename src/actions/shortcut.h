// The launcher on the user's desktop made at the first run: a freedesktop
// launcher "NOCTA.desktop" that starts this program with files.appDir as its folder.
#pragma once

#include <string>

namespace nocta {

struct App;

void CreateDesktopShortcut(App& app);

// The launcher file's text for a program path and working folder.
std::string DesktopLauncherText(const std::string& programPath, const std::string& workingDirectory);
// This program's own path ("" when the system does not tell).
std::string ThisProgramPath();

}  // namespace nocta
