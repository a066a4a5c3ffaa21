// The Load window on Qt's offscreen platform: it shows its model and forwards clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "actions/home_file.h"
#include "actions/load_window.h"
#include "state/appearance.h"
#include "state/files_state.h"
#include "state/load_window_model.h"
#include "state/observer.h"
#include "state/telescope_settings.h"
#include "support/fake_platform.h"
#include "support/qt_application.h"
#include "ui/LoadWindow.h"

namespace nocta::testing {
namespace {

struct LoadWindowUi : ::testing::Test {
    TempDir dir;
    TestApp t;
    int afterEvents = 0;
    std::unique_ptr<ui::LoadWindow> window;
    LoadWindowUi() {
        EnsureApplication();
        t.s.files.appDir = dir.str();
        window = std::make_unique<ui::LoadWindow>(t.app, [this] {
            ++afterEvents;
            window->Render();
        });
    }
    template <typename T>
    T* Child(const char* name) {
        return window->findChild<T*>(name);
    }
};

TEST_F(LoadWindowUi, ShowsTheFilesCaptionsAndColoursOfItsModel) {
    dir.Write("home.HOM", "x");
    dir.Write("club.hom", "x");
    t.s.appearance.dialogBackColour = 255;
    t.s.appearance.foreColour = 65535;
    OnLoadHome(t.app);
    window->Render();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Load Home Location File or GPS Data");
    auto* list = Child<QListWidget>("homeFileList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "club.hom");
    EXPECT_EQ(list->item(1)->text(), "home.HOM");
    EXPECT_EQ(Child<QPushButton>("okButton")->text(), "OK");
    EXPECT_EQ(Child<QPushButton>("cancelButton")->text(), "Cancel");
    EXPECT_EQ(Child<QPushButton>("gpsLoadButton")->text(), "Load From GPS Device");
    EXPECT_EQ(Child<QCheckBox>("loadTimeCheck")->text(), "Load Time From GPS or Scope");
    EXPECT_EQ(Child<QLabel>("gpsStatusLabel")->text(), "  ");
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(Child<QLabel>("gpsStatusLabel")->palette().color(QPalette::WindowText), QColor(255, 255, 0));
}

TEST_F(LoadWindowUi, PickingAFileAndOkLoadsItAndCloses) {
    // A file written by the program itself.
    t.s.observer.latitude = 0.5;
    t.s.telescope.model = 10000;
    t.s.files.firstUseDate = 2461000.5;
    t.s.files.homeFileName = "site.HOM";
    ASSERT_TRUE(WriteHomeFile(t.app));
    t.s.observer.latitude = 0;
    OnLoadHome(t.app);
    window->Render();
    Child<QListWidget>("homeFileList")->setCurrentRow(0);
    EXPECT_EQ(t.app.loadWindow.homeFileList.selected, 0);
    Child<QPushButton>("okButton")->click();
    EXPECT_EQ(t.s.observer.latitude, 0.5);
    EXPECT_FALSE(t.app.loadWindow.window.visible);
    EXPECT_FALSE(window->isVisible());
    EXPECT_GE(afterEvents, 1);
}

TEST_F(LoadWindowUi, OkWithNothingPickedAndCancel) {
    OnLoadHome(t.app);
    window->Render();
    Child<QPushButton>("okButton")->click();
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text, "No File Selected!");
    EXPECT_TRUE(window->isVisible());
    Child<QPushButton>("cancelButton")->click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(LoadWindowUi, TimeBoxForwardsItsState) {
    t.s.telescope.gpsLocationOnly = true;
    OnLoadHome(t.app);
    window->Render();
    auto* box = Child<QCheckBox>("loadTimeCheck");
    box->click();
    EXPECT_FALSE(t.s.telescope.gpsLocationOnly);
    EXPECT_TRUE(t.s.files.configChanged);
    EXPECT_TRUE(box->isChecked());
}

TEST_F(LoadWindowUi, ClosingTheWindowRunsItsUnload) {
    OnLoadHome(t.app);
    window->Render();
    window->close();
    EXPECT_FALSE(t.app.loadWindow.window.visible);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace nocta::testing
