// The main window by keyboard: the keys of its buttons, full screen, quit.
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <thread>

#include "actions/catalog_window.h"
#include "actions/entry_window.h"
#include "actions/help_window.h"
#include "actions/home_file.h"
#include "actions/main_window_actions.h"
#include "actions/telescope_window.h"
#include "platform/qt/qt_night_style.h"
#include "state/appearance.h"
#include "state/catalog_window_model.h"
#include "state/current_object.h"
#include "state/entry_target.h"
#include "state/entry_window_model.h"
#include "state/files_state.h"
#include "state/help_window_model.h"
#include "state/load_window_model.h"
#include "state/main_window_model.h"
#include "state/search_progress_window_model.h"
#include "state/search_state.h"
#include "state/telescope_window_model.h"
#include "support/fake_platform.h"
#include "support/program_windows.h"
#include "support/qt_application.h"
#include "ui/MainWindow.h"
#include "ui/shortcuts.h"
#include "views/main_window.h"

namespace nocta::testing {
namespace {

struct MainWindowKeysTest : ::testing::Test {
    void SetUp() override {
        EnsureApplication();
        t.s.files.appDir = dir.str();
        InitialiseMainWindow(t.app.mainWindow);
        form = std::make_unique<ui::MainWindow>(t.app, timer);
        form->AfterEvent();
        form->show();
        QApplication::setActiveWindow(form.get());
        form->activateWindow();
        QApplication::processEvents();
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(form.get(), static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }
    QPushButton* ButtonCaptioned(const QString& caption) {
        for (auto* b : form->findChildren<QPushButton*>())
            if (b->text().trimmed() == caption) return b;
        return nullptr;
    }
    TempDir dir;
    TestApp t;
    QTimer timer;
    std::unique_ptr<ui::MainWindow> form;
};

TEST_F(MainWindowKeysTest, KeysClickTheirButtonsOnlyWhenTheButtonCanBeClicked) {
    t.dialogs.inputAnswers = {""};  // the search prompt is cancelled
    Press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(t.dialogs.inputsAsked.size(), 1u);  // Simple Search asked for a name

    Press(Qt::Key_F1);
    EXPECT_TRUE(t.app.helpWindow.window.visible);

    // GoTo is hidden without a telescope: its key does nothing.
    ASSERT_FALSE(t.app.mainWindow.goToButton.visible);
    t.dialogs.messagesShown.clear();
    Press(Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(t.dialogs.messagesShown.empty());

    // Tooltips name the keys.
    EXPECT_TRUE(ButtonCaptioned("Simple Search")->toolTip().endsWith("(Ctrl+F)"));
    EXPECT_TRUE(ButtonCaptioned("Help")->toolTip().endsWith("(F1)"));
    EXPECT_TRUE(
        ButtonCaptioned("Save")->toolTip().startsWith(QString::fromStdString(t.app.mainWindow.saveButton.tooltip)));
}

TEST_F(MainWindowKeysTest, F11TogglesFullScreenAndCtrlQQuitsThroughTheSaveQuestion) {
    Press(Qt::Key_F11);
    EXPECT_TRUE(form->windowState() & Qt::WindowFullScreen);
    Press(Qt::Key_F11);
    EXPECT_FALSE(form->windowState() & Qt::WindowFullScreen);

    t.s.files.configChanged = true;
    t.s.files.homeFileVersion = 6.12;
    t.dialogs.inputAnswers = {""};  // not saved
    Press(Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(t.dialogs.inputsAsked.size(), 1u);
    EXPECT_EQ(t.dialogs.inputsAsked[0].prompt, "Do you want to save current configuration changes?");
    EXPECT_TRUE(t.s.exitRequested);
}

TEST_F(MainWindowKeysTest, DisabledButtonsLookDisabledInBothSchemes) {
    struct Scheme {
        Colour back, fore;
    };
    for (Scheme scheme : {Scheme{192, 65535}, Scheme{16777215, 64}}) {
        t.s.appearance.backColour = scheme.back;
        t.s.appearance.foreColour = scheme.fore;
        RefreshAll(t.app);
        form->AfterEvent();
        QPushButton* skyChart = ButtonCaptioned("SkyChart");
        ASSERT_NE(skyChart, nullptr);
        ASSERT_FALSE(skyChart->isEnabled());  // no sky-chart program here
        const QPalette& p = skyChart->palette();
        QColor enabled = p.color(QPalette::Active, QPalette::ButtonText);
        QColor disabled = p.color(QPalette::Disabled, QPalette::ButtonText);
        QColor face = p.color(QPalette::Disabled, QPalette::Button);
        EXPECT_NE(enabled, disabled) << scheme.back;
        // Dimmed toward the face: nearer to it than the enabled text is.
        auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        EXPECT_LT(distance(disabled, face), distance(enabled, face)) << scheme.back;
    }
}

TEST_F(MainWindowKeysTest, EscapeClosesEverySecondaryWindowAsItsCancelButton) {
    struct Case {
        void (*open)(App&);
        const char* window;
        const char* focus;  // the control Escape is pressed in ("" for the window itself)
        bool (*closed)(const App&);
    };
    const Case cases[] = {
        {&OnScope, "TelescopeWindow", "telescopeList", [](const App& a) { return !a.telescopeWindow.window.visible; }},
        {&OnLoadHome, "LoadWindow", "homeFileList", [](const App& a) { return !a.loadWindow.window.visible; }},
        {&OnCatalog, "CatalogWindow", "fileList", [](const App& a) { return !a.catalogWindow.window.visible; }},
        {&OnObject, "EntryWindow", "firstField",
         [](const App& a) { return !a.entryWindow.window.visible && !a.state.entry.object; }},
        {&OnHelp, "HelpWindow", "topicText", [](const App& a) { return !a.helpWindow.window.visible; }},
        // While a search runs its window stays; Escape asks the scan to stop, as Cancel does.
        {[](App& a) { a.searchProgressWindow.window.visible = true; }, "SearchProgressWindow", "",
         [](const App& a) { return a.state.search.cancelSearch; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        c.open(t.app);
        form->AfterEvent();
        QWidget* window = FindWindow(*form, c.window);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        ASSERT_FALSE(c.closed(t.app));
        QWidget* target = *c.focus ? window->findChild<QWidget*>(c.focus) : window;
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(c.closed(t.app));
        if (std::string(c.window) != "SearchProgressWindow") {
            EXPECT_FALSE(window->isVisible());
        }
    }
}

TEST_F(MainWindowKeysTest, TheObjectEntryWindowHasACancelButton) {
    OnObject(t.app);
    form->AfterEvent();
    QWidget* entry = FindWindow(*form, "EntryWindow");
    ASSERT_NE(entry, nullptr);
    auto* cancel = entry->findChild<QPushButton*>("cancelButton");
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_EQ(cancel->text(), "Cancel");
    const std::string name = t.s.object.name1;
    QTest::mouseClick(cancel, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(t.app.entryWindow.window.visible);
    EXPECT_FALSE(entry->isVisible());
    EXPECT_FALSE(t.s.entry.object);
    EXPECT_EQ(t.s.object.name1, name);
    EXPECT_TRUE(t.dialogs.inputsAsked.empty());
}

TEST(KeyTooltips, NameTheKeyAfterTheTooltip) {
    EnsureApplication();
    EXPECT_EQ(ui::TooltipWithKey("Click for program help", QKeySequence(Qt::Key_F1)), "Click for program help (F1)");
    EXPECT_EQ(ui::TooltipWithKey("", QKeySequence(Qt::SHIFT | Qt::Key_F3)), "Shift+F3");
}

TEST(ProgramIcon, BuiltInAndAllRedForNightVision) {
    EnsureApplication();
    QIcon icon = ui::ProgramIcon();
    ASSERT_FALSE(icon.availableSizes().isEmpty());
    QImage red = RedOnly(icon).pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(red.isNull());
    int lit = 0, coloured = 0;
    for (int y = 0; y < red.height(); ++y)
        for (int x = 0; x < red.width(); ++x) {
            QRgb p = red.pixel(x, y);
            coloured += (qGreen(p) | qBlue(p)) != 0;
            lit += qRed(p) > 0x40 && qAlpha(p) > 0;
        }
    EXPECT_EQ(coloured, 0);
    EXPECT_GT(lit, 50);  // the drawing is still there, in red
}

// Decoded beside the event loop, the icon reaches every window, a window's own icon
// excepted, and the windows then follow the program's icon again (night's red one).
TEST(ProgramIcon, DecodedStepByStepThenEveryWindowsAndTheProgramsIcon) {
    EnsureApplication();
    QApplication::setWindowIcon(QIcon());
    QWidget plain, ownIcon;
    QPixmap own(16, 16);
    own.fill(Qt::green);
    ownIcon.setWindowIcon(QIcon(own));
    plain.show();
    ownIcon.show();
    ui::SetProgramIconStepByStep();
    QTest::qWait(50);  // the turns that decode the pictures and give the windows the icon, one a turn
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    EXPECT_EQ(sizes.size(), 4);
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));
    EXPECT_EQ(plain.windowIcon().availableSizes(), sizes);
    EXPECT_EQ(plain.windowHandle()->icon().availableSizes(), sizes);
    EXPECT_EQ(ownIcon.windowIcon().availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_EQ(ownIcon.windowHandle()->icon().availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_FALSE(plain.testAttribute(Qt::WA_SetWindowIcon));
    EXPECT_TRUE(ownIcon.testAttribute(Qt::WA_SetWindowIcon));
    QApplication::setWindowIcon(QIcon(own));
    EXPECT_EQ(plain.windowIcon().availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_EQ(plain.windowHandle()->icon().availableSizes(), QList<QSize>{QSize(16, 16)});
    QApplication::setWindowIcon(QIcon());
}

}  // namespace
}  // namespace nocta::testing
