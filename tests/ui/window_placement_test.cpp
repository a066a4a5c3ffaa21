// Every window of the program on a small screen: the main window opens within the screen's free
// area with all its controls inside, and each secondary window opens over it, on screen.
#include <QAbstractButton>
#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "actions/catalog_window.h"
#include "actions/entry_window.h"
#include "actions/help_window.h"
#include "actions/home_file.h"
#include "actions/telescope_window.h"
#include "app/startup.h"
#include "state/search_progress_window_model.h"
#include "state/telescope_window_model.h"
#include "support/fake_platform.h"
#include "support/program_windows.h"
#include "support/qt_application.h"
#include "support/run_program.h"
#include "ui/MainWindow.h"

namespace nocta::testing {
namespace {

namespace fs = std::filesystem;

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Runs on the screen this test program was started with (800 x 800 off screen) unless the
// next test starts it on another.
TEST(WindowPlacement, EveryWindowFitsTheScreenAndOpensOverTheMainWindow) {
    EnsureApplication();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::printf("screen %dx%d\n", screen.width(), screen.height());
    TempDir dir;
    CopyShippedFiles(dir);
    TestApp t;
    t.clock.now = {2026, 12, 18, 21, 30, 5};
    QTimer timer;
    ui::MainWindow form(t.app, timer);
    RunStartup(t.app, dir.str(), "");
    t.app.telescopeWindow.window.visible = false;
    form.AfterEvent();
    QApplication::processEvents();
    ASSERT_TRUE(form.isVisible());
    const QRect main = form.frameGeometry();
    for (auto* button : form.findChildren<QAbstractButton*>()) {
        if (!button->isVisible()) continue;
        const QRect at(button->mapTo(&form, QPoint(0, 0)), button->size());
        EXPECT_TRUE(form.rect().contains(at)) << button->text().toStdString() << " at " << Text(at);
    }

    struct Opening {
        void (*open)(App&);
        const char* name;
    };
    const Opening openings[] = {{&OnScope, "TelescopeWindow"}, {&OnLoadHome, "LoadWindow"},
                                {&OnCatalog, "CatalogWindow"}, {&OnObject, "EntryWindow"},
                                {&OnHelp, "HelpWindow"},       {nullptr, "SearchProgressWindow"}};
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        if (o.open)
            o.open(t.app);
        else
            t.app.searchProgressWindow.window.visible = true;
        form.AfterEvent();
        QApplication::processEvents();
        QWidget* window = FindWindow(form, o.name);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
        const QRect placed = window->frameGeometry();
        EXPECT_TRUE(screen.contains(placed)) << Text(placed) << " on " << Text(screen);
        EXPECT_TRUE(main.contains(placed.center())) << Text(placed) << " over " << Text(main);
        window->hide();
    }
}

// The same on an 800 x 600 and a 1024 x 600 screen, and at scale factor 2 on a 1920 x 1080 one
// (960 x 540 for the program), each in a test program of its own started on that screen.
TEST(WindowPlacement, SmallScreensAndScaleFactorTwo) {
    struct Case {
        int width, height;
        const char* scale;
        const char* seen;
    };
    const Case cases[] = {
        {800, 600, "1", "screen 800x600"}, {1024, 600, "1", "screen 1024x600"}, {1920, 1080, "2", "screen 960x540"}};
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seen);
        TempDir dir;
        const std::string config =
            dir.Write("screen.json",
                      "{\"screens\": [{\"name\": \"small\", \"x\": 0, \"y\": 0, \"width\": " + std::to_string(c.width) +
                          ", \"height\": " + std::to_string(c.height) + ", \"logicalDpi\": 96, \"dpr\": 1}]}")
                .string();
        ProgramRun run =
            RunProgram(self, {"--gtest_filter=WindowPlacement.EveryWindowFitsTheScreenAndOpensOverTheMainWindow"},
                       {{"QT_QPA_PLATFORM", "offscreen:configfile=" + config},
                        {"QT_SCALE_FACTOR", c.scale},
                        {"HOME", dir.str()},
                        {"XDG_DATA_HOME", ""}},
                       120);
        EXPECT_EQ(run.exitCode, 0) << run.standardOutput << run.standardError;
        EXPECT_NE(run.standardOutput.find(c.seen), std::string::npos) << run.standardOutput;
        EXPECT_NE(run.standardOutput.find("[  PASSED  ] 1 test"), std::string::npos) << run.standardOutput;
    }
}

}  // namespace
}  // namespace nocta::testing
