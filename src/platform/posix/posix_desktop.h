// Desktop services that need no window system: environment, desktop folder,
// starting programs with an argument vector.
#pragma once

#include <string>
#include <vector>

namespace nocta {

std::string GetEnvironment(const std::string& name);

// XDG desktop folder: XDG_DESKTOP_DIR from user-dirs.dirs, else ~/Desktop.
std::string XdgDesktopFolder();

// posix_spawn with PATH lookup, no shell; true when the program started.
bool SpawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingDirectory);

// The folder of the running executable.
std::string ExecutableDirectory();

// Where the shipped default files are: <exe>/../share/nocta when installed,
// the source tree's data/ when run from a build folder.
std::string ShippedDataDirectory();

// The program's icon for a launcher: "nocta" when installed under a folder of XDG_DATA_DIRS,
// the installed or the source tree's icon file by its path otherwise; "" when none is found.
std::string LauncherIcon();

}  // namespace nocta
