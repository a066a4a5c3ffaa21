#include "state/app.h"

#include <memory>

#include "state/catalog_files.h"
#include "state/catalog_window_model.h"
#include "state/comm_io.h"
#include "state/entry_window_model.h"
#include "state/help_window_model.h"
#include "state/load_window_model.h"
#include "state/main_window_model.h"
#include "state/search_progress_window_model.h"
#include "state/telescope_window_model.h"

namespace nocta {

struct App::Parts {
    MainWindowModel mainWindow;
    LoadWindowModel loadWindow;
    CatalogWindowModel catalogWindow;
    SearchProgressWindowModel searchProgressWindow;
    EntryWindowModel entryWindow;
    TelescopeWindowModel telescopeWindow;
    HelpWindowModel helpWindow;
    SearchSession search;
    CommIO comm;
};

App::App(Platform& platformIn)
    : platform(platformIn),
      parts_(std::make_unique<Parts>()),
      mainWindow(parts_->mainWindow),
      loadWindow(parts_->loadWindow),
      catalogWindow(parts_->catalogWindow),
      searchProgressWindow(parts_->searchProgressWindow),
      entryWindow(parts_->entryWindow),
      telescopeWindow(parts_->telescopeWindow),
      helpWindow(parts_->helpWindow),
      search(parts_->search),
      comm(parts_->comm) {}

App::~App() = default;

}  // namespace nocta
