// The object-entry window renders its model and forwards its events (offscreen).
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "actions/entry_window.h"
#include "kernel/scope_protocol.h"
#include "state/entry_target.h"
#include "state/entry_window_model.h"
#include "state/observer.h"
#include "state/telescope_settings.h"
#include "support/fake_platform.h"
#include "support/qt_application.h"
#include "ui/EntryWindow.h"

namespace nocta::testing {
namespace {

// Keys as the user types them, so the widget reports its edits.
void KeyClicks(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

void KeyClick(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

struct EntryWindowUi : ::testing::Test {
    void SetUp() override { EnsureApplication(); }
    TestApp t;
    std::unique_ptr<ui::EntryWindow> window;
    void Open(void (*click)(App&)) {
        window = std::make_unique<ui::EntryWindow>(t.app, [this] { window->Render(); });
        click(t.app);
        window->Render();
    }
    template <typename W>
    W* Find(const char* name) {
        W* widget = window->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

TEST_F(EntryWindowUi, ShowsTheLatitudeMode) {
    Open(&OnLatitude);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Enter Degrees and Minutes of Latitude  ");
    EXPECT_EQ(Find<QRadioButton>("firstOption")->text(), "North");
    EXPECT_EQ(Find<QRadioButton>("secondOption")->toolTip(), "South America and Australia");
    EXPECT_FALSE(Find<QRadioButton>("thirdOption")->isVisible());
    EXPECT_EQ(Find<QLabel>("firstFieldLabel")->text(), "Deg");
    EXPECT_EQ(Find<QLineEdit>("secondField")->toolTip(), "Enter Minutes of Latitude here (decimals OK)");
    EXPECT_FALSE(Find<QRadioButton>("firstOption")->isChecked());
}

TEST_F(EntryWindowUi, TypingChoosingAndOkReachTheCore) {
    Open(&OnLatitude);
    KeyClicks(Find<QLineEdit>("firstField"), "33");
    KeyClicks(Find<QLineEdit>("secondField"), "52.5");
    Find<QRadioButton>("firstOption")->click();
    Find<QRadioButton>("secondOption")->click();
    EXPECT_FALSE(Find<QRadioButton>("firstOption")->isChecked());  // one option at a time
    EXPECT_TRUE(Find<QRadioButton>("secondOption")->isChecked());
    Find<QPushButton>("okButton")->click();
    EXPECT_EQ(t.s.observer.latitudeDegrees, -33);
    EXPECT_EQ(t.s.observer.latitudeMinutes, 52.5);
    EXPECT_EQ(t.s.observer.latitudeSign, "-");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(EntryWindowUi, RefusalKeepsTheWindowAndEnterIsOk) {
    Open(&OnLongitude);
    KeyClicks(Find<QLineEdit>("firstField"), "200");
    KeyClick(Find<QLineEdit>("firstField"), Qt::Key_Return);
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text, "Degrees of longitude must be between 0 and 179");
    EXPECT_TRUE(window->isVisible());
}

TEST_F(EntryWindowUi, ObjectModeAndClosing) {
    t.s.telescope.protocol = ScopeProtocol::None;
    Open(&OnObject);
    auto* option3 = Find<QRadioButton>("thirdOption");
    EXPECT_TRUE(option3->isVisible());
    EXPECT_FALSE(option3->isEnabled());
    EXPECT_EQ(option3->text(), "Load Position from Scope");
    // A Latin-1 name arrives as one byte per character.
    KeyClicks(Find<QLineEdit>("firstField"), QString::fromUtf8("Caf\u00e9"));
    EXPECT_EQ(t.app.entryWindow.firstField.caption, "Caf\xe9");
    window->close();
    EXPECT_FALSE(t.s.entry.object);
    EXPECT_FALSE(t.app.entryWindow.window.visible);
    EXPECT_TRUE(t.timer.running);
}

}  // namespace
}  // namespace nocta::testing
