// The first start: the telescope window the message asks to fill in stays in
// front of the main window, which opens after it.
#include <QApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>

#include "app/startup.h"
#include "support/fake_platform.h"
#include "support/qt_application.h"
#include "ui/MainWindow.h"

namespace nocta::testing {
namespace {

namespace fs = std::filesystem;

// Like the desktop's boxes: the windows are brought up to date before a box is shown.
class RenderingDialogs : public FakeDialogs {
public:
    ui::MainWindow* form = nullptr;
    MessageAnswer MessageBox(const std::string& text, MessageButtons buttons, const std::string& title) override {
        if (form) form->RenderAll();
        return FakeDialogs::MessageBox(text, buttons, title);
    }
};

TEST(FirstStart, TelescopeWindowStaysInFrontOfTheMainWindow) {
    EnsureApplication();
    TempDir dir;
    for (const auto& entry : fs::directory_iterator(fs::path(NOCTA_SOURCE_DIR) / "data"))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), dir.path() / entry.path().filename());
    FakeClock clock;
    RenderingDialogs dialogs;
    FakeDesktop desktop;
    FakeEvents events;
    FakeTimer refresh;
    FakeColours colours;
    Platform platform{clock, dialogs, desktop, events, refresh, colours};
    App app(platform);
    clock.now = {2026, 12, 18, 21, 30, 5};
    desktop.desktopFolder = (dir.path() / "Desktop").string();
    QTimer timer;
    ui::MainWindow form(app, timer);
    dialogs.form = &form;
    RunStartup(app, dir.str(), "");  // the shipped home file has no telescope yet
    EXPECT_FALSE(form.isVisible() && dialogs.messagesShown.empty());
    form.AfterEvent();
    ASSERT_EQ(dialogs.messagesShown.empty(), false);
    EXPECT_EQ(dialogs.messagesShown[0].text,
              "Make telescope selection and Com port selection. Then save options to avoid seeing this again");
    QWidget* scope = nullptr;
    for (auto* rendered : form.SecondaryWindows()) {
        auto* widget = dynamic_cast<QWidget*>(rendered);
        if (widget && widget->objectName() == "TelescopeWindow") scope = widget;
    }
    ASSERT_NE(scope, nullptr);
    ASSERT_TRUE(scope->isVisible());
    ASSERT_TRUE(form.isVisible());
    // Window managers keep a window above the one it is transient for.
    ASSERT_NE(scope->windowHandle(), nullptr);
    EXPECT_EQ(scope->windowHandle()->transientParent(), form.windowHandle());
    // Without a desktop folder the message names the folder, and the start goes on.
    bool named = false;
    for (const auto& m : dialogs.messagesShown)
        named |= m.text == "Path Not Found Error, Desktop Directory = " + desktop.desktopFolder;
    EXPECT_TRUE(named);
    EXPECT_FALSE(app.state.exitRequested);
}

}  // namespace
}  // namespace nocta::testing
