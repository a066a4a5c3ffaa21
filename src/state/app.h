// Everything one running program holds: its state, the platform it talks to,
// and the models of its windows. Handlers take an App& and nothing global.
//
// The window models, the search's files and the serial slots live behind this
// holder as the state's concerns do (see program_state.h): a file includes the
// headers of the parts it uses, and a field added to one rebuilds only those.
#pragma once

#include <memory>

#include "state/program_state.h"

namespace nocta {

struct Platform;
struct MainWindowModel;
struct LoadWindowModel;
struct CatalogWindowModel;
struct SearchProgressWindowModel;
struct EntryWindowModel;
struct TelescopeWindowModel;
struct HelpWindowModel;
struct SearchSession;
class CommIO;
class ChartLinks;

struct App {
    App(Platform& platformIn);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    ProgramState state;
    Platform& platform;

private:
    struct Parts;
    // Before the references below, so it exists when they bind; after the state,
    // so the search and the ports end before the state they may read.
    std::unique_ptr<Parts> parts_;

public:
    MainWindowModel& mainWindow;
    LoadWindowModel& loadWindow;
    CatalogWindowModel& catalogWindow;
    SearchProgressWindowModel& searchProgressWindow;
    EntryWindowModel& entryWindow;
    TelescopeWindowModel& telescopeWindow;
    HelpWindowModel& helpWindow;

    SearchSession& search;             // the catalog file a search keeps open between matches
    CommIO& comm;                      // serial port slots
    ChartLinks* chartLinks = nullptr;  // D-Bus and HTTP for the planetarium programs; none until attached
};

}  // namespace nocta
