#include "actions/shortcut.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "kernel/text_numbers.h"
#include "state/platform.h"
#include "state/script_run.h"

namespace fs = std::filesystem;

namespace nocta {

namespace {

constexpr const char* kLauncherName = "NOCTA.desktop";

// An Exec argument: quoted when it holds anything the launcher would split or
// interpret, with the characters a quoted argument needs escaped.
std::string ExecArgument(const std::string& argument) {
    bool quote = argument.empty() || argument.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos;
    std::string out;
    for (char c : argument) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        out += c;
        if (c == '%') out += '%';
    }
    return quote ? "\"" + out + "\"" : out;
}

// A value of the string type: backslash and control characters escaped.
std::string EscapeValue(const std::string& value) {
    std::string out;
    for (char c : value) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string DesktopLauncherText(const std::string& programPath, const std::string& workingDirectory,
                                const std::string& icon, const std::string& appDirVariable) {
    // A desktop starts the launcher without this run's environment: a folder chosen by
    // NOCTA_APPDIR goes into the command line.
    std::string command = ExecArgument(programPath);
    if (!appDirVariable.empty()) command = "env " + ExecArgument("NOCTA_APPDIR=" + appDirVariable) + " " + command;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=NOCTA+S\n"
           "Comment=Real-time astronomy for observers with small telescopes\n"
           "Exec=" +
           EscapeValue(command) +
           "\n"
           "Path=" +
           EscapeValue(workingDirectory) + "\n" + (icon.empty() ? "" : "Icon=" + EscapeValue(icon) + "\n") +
           "Terminal=false\n"
           "Categories=Science;Astronomy;\n";
}

std::string ThisProgramPath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

void CreateDesktopShortcut(Desktop& desktopPlatform, Dialogs& dialogs, const ScriptRun& script,
                           const std::string& appDir) {
    // A script run (cron, ssh) often has no desktop at all: no launcher then, and nothing said.
    const bool scripted = ScriptKeepsBoxesQuiet(script);
    const std::string desktop = desktopPlatform.DesktopFolder();
    std::error_code ec;
    if (scripted && (desktop.empty() || !fs::is_directory(desktop, ec))) return;
    if (desktop.empty()) {
        dialogs.MessageBox("Cannot Find Location of Desktop Special Folder", MessageButtons::Ok);
        return;
    }
    if (!fs::is_directory(desktop, ec)) {
        dialogs.MessageBox("Path Not Found Error, Desktop Directory = " + desktop, MessageButtons::Ok);
        return;
    }

    const fs::path launcher = fs::path(desktop) / kLauncherName;
    int error = 0;
    {
        errno = 0;
        std::ofstream out(launcher, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = errno ? errno : EIO;
        } else {
            out << DesktopLauncherText(ThisProgramPath(), appDir, desktopPlatform.ProgramIcon(),
                                       desktopPlatform.Environment("NOCTA_APPDIR"));
            out.close();
            if (!out) error = EIO;
        }
    }
    if (error == 0) {
        // Desktops start only launchers marked executable.
        fs::permissions(launcher, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, ec);
        if (ec) error = ec.value();
    }
    if (error != 0) {
        dialogs.MessageBox("Error " + TextOfNumber(error) + ": Cannot Create Shortcut to Desktop Directory " + desktop,
                           MessageButtons::Ok);
    }
}

}  // namespace nocta
