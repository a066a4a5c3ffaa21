#include "app/startup.h"

#include <cstdio>
#include <string>

#include "actions/home_file.h"
#include "actions/main_window_actions.h"
#include "actions/night_vision.h"
#include "actions/scope_families.h"
#include "actions/script_commands.h"
#include "actions/sky_chart.h"
#include "app/program_options.h"
#include "devices/port_names.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/appearance.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/platform.h"
#include "state/script_run.h"
#include "state/search_state.h"
#include "state/solar_system.h"
#include "state/telescope_settings.h"
#include "views/main_window.h"

namespace nocta {

namespace {

// Walks the ";"-separated commands of a command line; `store` sees each with its 1-based index.
template <typename Store>
int SplitCommands(const std::string& commandLine, Store store) {
    const std::size_t length = commandLine.size();
    std::size_t index = 1, start = 1, sep = 1;
    while (sep < length) {
        std::size_t found = commandLine.find(';', start - 1);
        std::string command;
        if (found == std::string::npos) {
            sep = length;
            command = commandLine.substr(start - 1);
        } else {
            sep = found + 1;
            command = commandLine.substr(start - 1, sep - start);
        }
        store(index, command);
        ++index;
        start = sep + 1;
    }
    return static_cast<int>(index - 1);
}

std::string ChooseHint(App& app) {
    auto& s = app.state;
    if (!LookUpSkyChart(app.platform.desktop, app.state.files)) {
        return "Hint: If you install the 'Skycharts' program (see documentation), you can get an 'instant skychart' "
               "of any selected object.";
    }
    const ScopeFamily& family = FamilyOf(s.telescope.protocol);
    if (family.hint && DownloadOffered(family, s.telescope.hasGps)) return family.hint;
    return "Hint: If you're going to set Location and Time from a GPS device, do so now before you start observing. "
           "Click Location/Option 'Load'.";
}

}  // namespace

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i) text += ' ';
        text += arguments[i];
    }
    return text;
}

int CountScriptCommands(const std::string& commandLine) {
    return SplitCommands(commandLine, [](std::size_t, const std::string&) {});
}

bool ParseCommandLine(ProgramState& s, const std::string& commandLine) {
    if (commandLine.empty()) {
        s.script.commandIndex = 0;
        s.script.commandCount = 0;
        return false;
    }
    s.script.waitDay = 0;
    s.search.secondName.clear();
    s.script.exitHour = -1;
    s.script.commands.assign(kMaxScriptCommands + 1, "");
    int count = SplitCommands(commandLine, [&](std::size_t index, const std::string& command) {
        if (index <= static_cast<std::size_t>(kMaxScriptCommands)) s.script.commands[index] = command;
    });
    s.script.commandIndex = 1;
    s.script.commandCount = static_cast<int16_t>(std::min(count, kMaxScriptCommands));
    return true;
}

void RunStartup(App& app, const std::string& appDir, const std::string& commandLine) {
    auto& s = app.state;
    int commands = CountScriptCommands(commandLine);
    if (commands > kMaxScriptCommands) {
        WriteText(stderr, "nocta: the command line holds " + std::to_string(commands) + " script commands; at most " +
                              std::to_string(kMaxScriptCommands) + " are allowed. Nothing was run.\n");
        EndProgram(app.state, app.platform.timer, 2);
        return;
    }
    InitialiseMainWindow(app.mainWindow);
    s.files.appDir = appDir;
    s.files.catalogDir = appDir;
    FillCalendarTables(s);
    FillSolarSystemTables(s);
    SaveDesktopColours(app.state.appearance, app.platform.colours);
    s.appearance.nightVision = false;
    FillNightPalette(app.state.appearance);
    // Known before the home file is read, so that a script run is never held by a first-run window.
    s.script.commandLineHasScript = !commandLine.empty();

    double firstUse = ReadHomeFile(app);
    if (s.exitRequested) return;
    RefreshAll(app);  // the window's first refresh: clock, Julian date and sidereal time exist from here on
    if (firstUse < 1000000) {
        s.files.firstUseDate = s.clock.julianDate;
        WriteHomeFile(app);
    } else {
        s.files.firstUseDate = firstUse;
    }
    app.mainWindow.solarSystemList.items = {"Sun",     "Mercury", "Venus",  "Moon",    "Mars",
                                            "Jupiter", "Saturn",  "Uranus", "Neptune", "Pluto"};
    app.mainWindow.generalNote.caption = ChooseHint(app);
    s.script.active = ParseCommandLine(s, commandLine);
    app.mainWindow.visible = !s.script.active;
}

void OnMainWindowClose(App& app) {
    auto& s = app.state;
    if (s.files.configChanged) {
        std::string question =
            s.files.homeFileVersion < 6.11
                ? std::string("NOCTA has been updated, ") + "\n\r" + "Old Location File Should be Saved."
                : std::string("Do you want to save current configuration changes?");
        std::string answer =
            app.platform.dialogs.InputBox(question, "Save Parameters in Home File", s.files.homeFileName);
        if (!answer.empty()) {
            s.files.homeFileName = answer;
            WriteHomeFile(app);
        }
    }
    if (s.appearance.nightVision) RestoreDesktopColours(app.state.appearance, app.platform.colours);
    EndProgram(app.state, app.platform.timer, 0);
}

void AttachSerial(App& app, SerialSystem& system) {
    Desktop& desktop = app.platform.desktop;
    AttachSerial(app.comm, system, app.platform.events, app.state.files.appDir,
                 [&desktop](const std::string& variable) { return desktop.Environment(variable); });
}

}  // namespace nocta
