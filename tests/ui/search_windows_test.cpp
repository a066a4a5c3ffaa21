// The search progress and Select Catalog windows on Qt's offscreen platform: they
// show their models and forward clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "actions/catalog_window.h"
#include "actions/search.h"
#include "platform/qt/qt_platform.h"
#include "state/catalog_window_model.h"
#include "state/files_state.h"
#include "state/search_progress_window_model.h"
#include "state/search_state.h"
#include "support/fake_platform.h"
#include "ui/CatalogWindow.h"
#include "ui/SearchProgressWindow.h"
#include "views/main_window.h"

namespace nocta::testing {
namespace {

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// Lets Qt run its events for a while, as a scan's event pump does.
void RunEvents(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct SearchProgressWindowUi : ::testing::Test {
    TestApp t;
    int afterEvents = 0;
    std::unique_ptr<ui::SearchProgressWindow> window;
    SearchProgressWindowUi() {
        EnsureApplication();
        window = std::make_unique<ui::SearchProgressWindow>(t.app, [this] { ++afterEvents; });
    }
};

TEST_F(SearchProgressWindowUi, FollowsTheModelWhileAScanLetsEventsRunAndCancels) {
    t.app.searchProgressWindow.progressLabel.caption = "Searching for M31  in Catalog FULL.NCT    300";
    t.app.searchProgressWindow.window.visible = true;
    // A scan's pump brings the hidden window up (a hidden window runs no timer of its own).
    QtEventPump pump;
    pump.SetRender([this] { window->Render(); });
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300) pump.DoEvents();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Searching");
    EXPECT_EQ(window->findChild<QLabel*>("progressLabel")->text(), "Searching for M31  in Catalog FULL.NCT    300");
    auto* cancel = window->findChild<QPushButton*>("cancelButton");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_EQ(cancel->toolTip(), "This button will cancel the ongoing search");

    cancel->click();
    EXPECT_TRUE(t.s.search.cancelSearch);
    t.s.search.cancelSearch = false;
    window->close();  // closing it during a scan cancels too
    EXPECT_TRUE(t.s.search.cancelSearch);

    // Shown, it keeps up by itself: no explicit Render.
    t.app.searchProgressWindow.window.visible = false;
    RunEvents(300);
    EXPECT_FALSE(window->isVisible());
}

struct CatalogWindowUi : ::testing::Test {
    TempDir dir;
    TestApp t;
    int afterEvents = 0;
    std::unique_ptr<ui::CatalogWindow> window;
    CatalogWindowUi() {
        EnsureApplication();
        InitialiseMainWindow(t.app.mainWindow);
        t.s.files.appDir = dir.str();
        t.s.files.catalogDir = dir.str();
        window = std::make_unique<ui::CatalogWindow>(t.app, [this] {
            ++afterEvents;
            window->Render();
        });
    }
    template <typename T>
    T* Child(const char* name) {
        return window->findChild<T*>(name);
    }
};

TEST_F(CatalogWindowUi, ShowsListsAndForwardsFolderAndFileChoices) {
    dir.Write("FULL.NCT", std::string(100, ' ') + "\r\n");
    dir.Write("stars/Doubles.nct", "Alb Cyg" + std::string(93, ' ') + "\r\n");
    OnCatalog(t.app);
    window->Render();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Select Catalog");
    EXPECT_EQ(Child<QPushButton>("defaultCatalogButton")->text(), "Default Catalog \"Full.nct\"");
    EXPECT_FALSE(Child<QPushButton>("defaultCatalogButton")->isEnabled());
    EXPECT_EQ(Child<QPushButton>("newCatalogButton")->text(), "Create New Catalog");
    EXPECT_EQ(Child<QLabel>("folder")->text(), QString::fromStdString(dir.str()));
    auto* dirs = Child<QListWidget>("folderList");
    auto* files = Child<QListWidget>("fileList");
    ASSERT_EQ(dirs->count(), 2);
    EXPECT_EQ(dirs->item(1)->text(), "stars");
    EXPECT_EQ(dirs->toolTip(), "Double click this slide bar to select catalog directory");
    ASSERT_EQ(files->count(), 1);
    // Each file with its number of records (a blank line is none); the catalog in use with its contents.
    EXPECT_EQ(files->item(0)->text(), "FULL.NCT    0 records");
    EXPECT_EQ(Child<QLabel>("contents")->text(), "FULL.NCT: 0 records");

    emit dirs->itemActivated(dirs->item(1));
    EXPECT_EQ(t.app.catalogWindow.folder, dir.str() + "/stars");
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), "Doubles.nct    1 record");

    emit files->itemClicked(files->item(0));
    EXPECT_EQ(t.s.files.catalogFileName, "Doubles.nct");
    EXPECT_EQ(t.s.files.catalogDir, dir.str() + "/stars");
    EXPECT_FALSE(window->isVisible());
    EXPECT_GE(afterEvents, 2);
}

}  // namespace
}  // namespace nocta::testing
