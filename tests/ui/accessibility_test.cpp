// What a screen reader is told: the text a label shows (nothing for a blanked one), each
// control's tooltip as its description, and option buttons as option buttons.
#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>

#include "actions/entry_window.h"
#include "actions/solar_system_list.h"
#include "actions/telescope_window.h"
#include "app/startup.h"
#include "state/main_window_model.h"
#include "state/telescope_window_model.h"
#include "support/fake_platform.h"
#include "support/program_windows.h"
#include "support/qt_application.h"
#include "ui/MainWindow.h"

namespace nocta::testing {
namespace {

QString Said(QObject* object, QAccessible::Text what) {
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(object);
    return told ? told->text(what) : QString("(no interface)");
}

struct Accessibility : ::testing::Test {
    void SetUp() override {
        EnsureApplication();
        CopyShippedFiles(dir);
        t.clock.now = {2026, 12, 18, 21, 30, 5};
        form = std::make_unique<ui::MainWindow>(t.app, timer);
        RunStartup(t.app, dir.str(), "");
        t.app.telescopeWindow.window.visible = false;
        form->AfterEvent();
    }
    QWidget* Window(const char* name) { return FindWindow(*form, name); }
    TempDir dir;
    TestApp t;
    QTimer timer;
    std::unique_ptr<ui::MainWindow> form;
};

TEST_F(Accessibility, ABlankedCaptionReadsAsBlankNotAsItsStaleText) {
    auto* distance = form->findChild<QLabel*>("name4Label");
    ASSERT_NE(distance, nullptr);
    OnBodyChosen(t.app, Body::Moon);
    form->AfterEvent();
    EXPECT_TRUE(Said(distance, QAccessible::Name).startsWith("Dist = "))
        << Said(distance, QAccessible::Name).toStdString();
    // A planet has no fourth line: the model keeps the Moon's text in the background colour.
    OnBodyChosen(t.app, Body::Jupiter);
    form->AfterEvent();
    ASSERT_EQ(t.app.mainWindow.name4Label.caption.rfind("Dist = ", 0), 0u);
    EXPECT_EQ(Said(distance, QAccessible::Name), "");
    EXPECT_EQ(distance->text(), "");
    OnBodyChosen(t.app, Body::Moon);
    form->AfterEvent();
    EXPECT_TRUE(Said(distance, QAccessible::Name).startsWith("Dist = "));
}

TEST_F(Accessibility, TooltipsAreDescriptionsOfControlsAndRows) {
    OnScope(t.app);
    form->AfterEvent();
    QWidget* scope = Window("TelescopeWindow");
    ASSERT_NE(scope, nullptr);
    int described = 0;
    for (QWidget* window : {static_cast<QWidget*>(form.get()), scope}) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->toolTip().isEmpty() || !w->isVisibleTo(window)) continue;
            EXPECT_EQ(Said(w, QAccessible::Description), w->toolTip()) << w->objectName().toStdString();
            ++described;
        }
    }
    EXPECT_GT(described, 10);
    auto* ports = scope->findChild<QListWidget*>("portList");
    ASSERT_NE(ports, nullptr);
    ASSERT_GT(ports->count(), 0);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(ports);
    ASSERT_NE(list, nullptr);
    for (int row = 0; row < ports->count(); ++row) {
        QAccessibleInterface* cell = list->child(row);
        ASSERT_NE(cell, nullptr);
        ASSERT_FALSE(ports->item(row)->toolTip().isEmpty());
        EXPECT_EQ(cell->text(QAccessible::Description), ports->item(row)->toolTip()) << row;
    }
}

TEST_F(Accessibility, OptionButtonsAreRadioButtonsShowingTheModelsChoice) {
    OnObject(t.app);
    form->AfterEvent();
    QWidget* entry = Window("EntryWindow");
    ASSERT_NE(entry, nullptr);
    auto* first = entry->findChild<QRadioButton*>("firstOption");
    auto* second = entry->findChild<QRadioButton*>("secondOption");
    ASSERT_TRUE(first && second);
    for (QRadioButton* option : {first, second}) {
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(option);
        ASSERT_NE(told, nullptr);
        EXPECT_EQ(told->role(), QAccessible::RadioButton);
    }
    OnEntryOptionChosen(t.app, 2);
    form->AfterEvent();
    EXPECT_FALSE(first->isChecked());
    EXPECT_TRUE(second->isChecked());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(second)->state().checked);
    // A fresh opening clears the choice: the checked button unchecks although they are exclusive.
    OnObject(t.app);
    form->AfterEvent();
    EXPECT_FALSE(first->isChecked());
    EXPECT_FALSE(second->isChecked());
}

}  // namespace
}  // namespace nocta::testing
