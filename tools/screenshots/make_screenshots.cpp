// Renders the main window off screen in the red scheme, the white scheme and
// night vision, with M 31 found by a simple search, for the user guide.
// Usage: make_screenshots <data folder> <output folder>
#include <QApplication>
#include <QPixmap>

#include <filesystem>
#include <iostream>

#include "app/app.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "catalog/search.h"
#include "desktop/night_vision.h"
#include "platform/qt/qt_platform.h"
#include "support/fake_platform.h"
#include "ui/Form1.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_screenshots <data folder> <output folder>\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle("Fusion");

    nocta::testing::TempDir appDir;
    for (const char* name : {"NOCTA.HOM", "FULL.NCT"}) fs::copy_file(fs::path(argv[1]) / name, appDir.path() / name);

    nocta::testing::FakeClock clock;
    clock.now = {2026, 12, 18, 21, 30, 5};
    clock.zone = {480, 0, -60, false};  // Pacific standard time, like the shipped home file's site
    nocta::testing::FakeDialogs dialogs;
    nocta::testing::FakeDesktop desktop;
    nocta::QtEventPump events;
    nocta::QtRefreshTimer timer;
    nocta::QtColourScheme colours;
    nocta::Platform platform{clock, dialogs, desktop, events, timer, colours};
    nocta::App app(platform);
    nocta::ui::Form1 form(app, timer.timer());

    nocta::Main(app, appDir.str(), "");
    app.state.TelescopeModel = 401;
    app.state.TelescopeType = 4;
    app.scopeForm.window.visible = false;
    dialogs.inputAnswers = {"M 31"};
    nocta::SimpleSearch_Click(app);
    timer.Stop();
    auto shoot = [&](const char* name) {
        nocta::Form_Load(app);
        timer.Stop();
        form.AfterEvent();
        form.resize(1100, 720);
        QApplication::processEvents();
        fs::path out = fs::path(argv[2]) / name;
        if (!form.grab().save(QString::fromStdString(out.string()))) {
            std::cerr << "cannot write " << out << "\n";
            std::exit(1);
        }
        std::cout << out.string() << "\n";
    };
    shoot("main-red.png");
    dialogs.messageAnswers = {nocta::MessageAnswer::Ok};
    nocta::Label1_Click(app);
    shoot("main-white.png");
    dialogs.messageAnswers = {nocta::MessageAnswer::Ok};
    nocta::Label1_Click(app);
    nocta::Check1_Click(app);
    shoot("main-night.png");
    nocta::Check1_Click(app);
    return 0;
}
