// The telescope window renders its model and forwards its events (offscreen).
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "actions/telescope_window.h"
#include "state/telescope_settings.h"
#include "state/telescope_window_model.h"
#include "support/fake_platform.h"
#include "support/qt_application.h"
#include "ui/TelescopeWindow.h"

namespace nocta::testing {
namespace {

struct TelescopeWindowUi : ::testing::Test {
    void SetUp() override { EnsureApplication(); }
    TestApp t;
    int renders = 0;
    std::unique_ptr<ui::TelescopeWindow> window;
    void Open() {
        window = std::make_unique<ui::TelescopeWindow>(t.app, [this] {
            ++renders;
            window->Render();
        });
        OnScope(t.app);
        window->Render();
    }
    template <typename W>
    W* Find(const char* name) {
        W* widget = window->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

TEST_F(TelescopeWindowUi, ShowsTheModel) {
    t.s.telescope.model = 406;
    t.s.telescope.comPort = 3;
    Open();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Select or Manage Goto Telescope");
    auto* list1 = Find<QListWidget>("telescopeList");
    ASSERT_EQ(list1->count(), static_cast<int>(TelescopeRows().size()));
    EXPECT_EQ(list1->currentItem()->text(), "4 - Meade LX-200, LX-90 and compatibles");
    auto* list2 = Find<QListWidget>("portList");
    ASSERT_EQ(list2->count(), 8);
    EXPECT_EQ(list2->currentRow(), 2);
    EXPECT_EQ(list2->item(0)->toolTip().toStdString(), t.app.telescopeWindow.portRowTooltips[0]);
    EXPECT_TRUE(Find<QPushButton>("uploadButton")->isEnabled());
    EXPECT_EQ(Find<QPushButton>("uploadButton")->text(), "Upload Location and Time to Scope");
    EXPECT_EQ(Find<QLabel>("instructionLabel")->text(), "Select Your Goto Scope and COM Port on This Form");
}

TEST_F(TelescopeWindowUi, ClicksReachTheCore) {
    Open();
    auto* list2 = Find<QListWidget>("portList");
    list2->setCurrentRow(5);
    EXPECT_EQ(t.s.telescope.comPort, 6);
    auto* list1 = Find<QListWidget>("telescopeList");
    const int autostar = TelescopeRowFor(ScopeProtocol::Meade, 402);
    list1->setCurrentRow(autostar);
    EXPECT_EQ(t.app.telescopeWindow.telescopeList.selected, autostar);
    Find<QPushButton>("okButton")->click();
    EXPECT_EQ(t.s.telescope.model, 402);
    EXPECT_EQ(t.s.telescope.protocol, ScopeProtocol::Meade);
    EXPECT_FALSE(window->isVisible());
    EXPECT_GT(renders, 0);
}

TEST_F(TelescopeWindowUi, ServerAndDeviceFieldsShowOnlyForTheIndiRow) {
    t.s.telescope.indiServer = "pi.local:7624";
    Open();
    auto* list1 = Find<QListWidget>("telescopeList");
    auto* server = Find<QLineEdit>("indiServerField");
    auto* device = Find<QLineEdit>("indiDeviceField");
    auto* ports = Find<QListWidget>("portList");
    ASSERT_TRUE(list1 && server && device && ports);
    EXPECT_FALSE(server->isVisible());
    EXPECT_FALSE(Find<QLabel>("indiServerLabel")->isVisible());
    list1->setCurrentRow(TelescopeRowFor(ScopeProtocol::Indi, 10000));  // by the keyboard
    EXPECT_EQ(list1->currentItem()->text(), "INDI mount");
    EXPECT_TRUE(server->isVisible());
    EXPECT_TRUE(device->isVisible());
    EXPECT_TRUE(Find<QLabel>("indiDeviceLabel")->isVisible());
    EXPECT_FALSE(ports->isEnabled());
    EXPECT_EQ(server->text(), "pi.local:7624");
    server->setText("");
    server->insert("mount:7625");  // as typed: textEdited reaches the core
    device->insert("EQMod Mount");
    Find<QPushButton>("okButton")->click();
    EXPECT_EQ(t.s.telescope.protocol, ScopeProtocol::Indi);
    EXPECT_EQ(t.s.telescope.indiServer, "mount:7625");
    EXPECT_EQ(t.s.telescope.indiDevice, "EQMod Mount");

    Open();  // a new window: the stored choice shows its fields again
    server = Find<QLineEdit>("indiServerField");
    ASSERT_TRUE(server);
    EXPECT_TRUE(server->isVisible());
    EXPECT_EQ(server->text(), "mount:7625");
    Find<QListWidget>("telescopeList")->setCurrentRow(TelescopeRowFor(ScopeProtocol::Meade, 401));
    EXPECT_FALSE(server->isVisible());
    EXPECT_FALSE(Find<QLineEdit>("indiDeviceField")->isVisible());
    EXPECT_TRUE(Find<QListWidget>("portList")->isEnabled());
}

TEST_F(TelescopeWindowUi, ClosingTheWindowEnablesUploadAgain) {
    t.s.telescope.model = 401;
    Open();
    t.app.telescopeWindow.uploadButton.enabled = false;  // as while an upload runs
    window->close();
    EXPECT_TRUE(t.app.telescopeWindow.uploadButton.enabled);
    EXPECT_FALSE(t.app.telescopeWindow.window.visible);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace nocta::testing
