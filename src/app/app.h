// Everything one running program holds: its state, the platform it talks to,
// and the models of its windows. Handlers take an App& and nothing global.
#pragma once

#include "app/main_window.h"
#include "app/program_state.h"
#include "catalog/catalog_select.h"
#include "catalog/data_entry.h"
#include "catalog/search.h"
#include "desktop/help_form.h"
#include "files/file_select.h"
#include "platform/platform.h"
#include "serial/comm_io.h"
#include "telescope/scope_form.h"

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

    SearchSession search;  // the catalog file a search keeps open between matches
    CommIO comm;           // serial port slots
};

}  // namespace nocta
