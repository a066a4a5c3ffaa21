// What window tests start from: the shipped files in a temporary folder, and the program's main
// window on the real Qt colour scheme after a start, with M 31 found by a search.
#pragma once

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "actions/main_window_actions.h"
#include "actions/search.h"
#include "app/startup.h"
#include "platform/qt/qt_night_style.h"
#include "platform/qt/qt_platform.h"
#include "state/telescope_window_model.h"
#include "support/fake_platform.h"
#include "support/qt_application.h"
#include "ui/MainWindow.h"

namespace nocta::testing {

// The files a start seeds the program's folder with, copied into `dir`.
inline void CopyShippedFiles(const TempDir& dir) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(fs::path(NOCTA_SOURCE_DIR) / "data"))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), dir.path() / entry.path().filename());
}

// The secondary window of `form` named `name` (built the first time it showed), or nullptr.
inline QWidget* FindWindow(ui::MainWindow& form, const char* name) {
    for (auto* rendered : form.SecondaryWindows())
        if (auto* widget = dynamic_cast<QWidget*>(rendered); widget && widget->objectName() == name) return widget;
    return nullptr;
}

class ProgramWindows : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        QApplication::setStyle(new ProgramStyle("Fusion"));
        CopyShippedFiles(dir);
        clock.now = {2026, 12, 18, 21, 30, 5};
        clock.zone = {480, 0, -60, false};
        startPalette = QApplication::palette();
        form = std::make_unique<ui::MainWindow>(app, timer.Timer());
        RunStartup(app, dir.str(), "");
        app.telescopeWindow.window.visible = false;
        dialogs.inputAnswers = {"M 31"};
        OnSimpleSearch(app);
        timer.Stop();
    }
    void TearDown() override {
        form.reset();
        QApplication::setPalette(startPalette);
        QApplication::setStyle("Fusion");
    }
    // Every view brought up to date and rendered.
    void Refresh() {
        RefreshAll(app);
        timer.Stop();
        form->AfterEvent();
        QApplication::processEvents();
    }
    QWidget& Window(const char* name) {
        if (QWidget* window = FindWindow(*form, name)) return *window;
        throw std::runtime_error(std::string("no window ") + name);
    }

    TempDir dir;
    FakeClock clock;
    FakeDialogs dialogs;
    FakeDesktop desktop;
    FakeEvents events;
    QtRefreshTimer timer;
    QtColourScheme colours;
    Platform platform{clock, dialogs, desktop, events, timer, colours};
    App app{platform};
    std::unique_ptr<ui::MainWindow> form;
    QPalette startPalette;
};

}  // namespace nocta::testing
