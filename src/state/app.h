// Everything one running program holds: its state, the platform it talks to,
// and the models of its windows. Handlers take an App& and nothing global.
#pragma once

#include "state/catalog_files.h"
#include "state/chart_links.h"
#include "state/comm_io.h"
#include "state/platform.h"
#include "state/program_state.h"
#include "state/window_models.h"

namespace nocta {

struct App {
    App(Platform& platformIn) : platform(platformIn) {}
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    ProgramState state;
    Platform& platform;

    MainWindowModel mainWindow;
    LoadWindowModel loadWindow;
    CatalogWindowModel catalogWindow;
    SearchProgressWindowModel searchProgressWindow;
    EntryWindowModel entryWindow;
    TelescopeWindowModel telescopeWindow;
    HelpWindowModel helpWindow;

    SearchSession search;              // the catalog file a search keeps open between matches
    CommIO comm;                       // serial port slots
    ChartLinks* chartLinks = nullptr;  // D-Bus and HTTP for the planetarium programs; none until attached
};

// Requests the end of the process with `code`.
void EndProgram(App& app, int code);

}  // namespace nocta
