// Renders the main window in the red scheme, the white scheme and night
// vision, with M 31 found by a simple search and with a planet, and every
// secondary window, input box and message box in night vision, for the README,
// the user guide and a look at each. Runs on the display it is given (Xvfb),
// off screen when there is none.
// Usage: make_screenshots <data folder> <output folder> [<guide image folder>]
#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <filesystem>
#include <iostream>

#include "app/app.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "catalog/search.h"
#include "catalog/catalog_select.h"
#include "catalog/data_entry.h"
#include "desktop/help_form.h"
#include "files/home_file.h"
#include "desktop/night_vision.h"
#include "telescope/scope_form.h"
#include "platform/qt/qt_platform.h"
#include "support/fake_platform.h"
#include "ui/Form1.h"
#include "ui/shortcuts.h"
#include "platform/qt/qt_platform.h"
#include "astro/solar_system.h"
#include <QToolTip>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: make_screenshots <data folder> <output folder> [<guide image folder>]\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle("Fusion");
    QApplication::setWindowIcon(nocta::ui::ProgramIcon());

    nocta::testing::TempDir appDir;
    for (const auto& entry : fs::directory_iterator(argv[1])) {
        if (entry.is_regular_file()) fs::copy_file(entry.path(), appDir.path() / entry.path().filename());
    }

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
    int brightImages = 0;
    auto save = [&](QWidget& widget, const fs::path& out) {
        QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Night-vision images must hold no green or blue above 0x20.
        if (app.state.NightVision) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGreen(image.pixel(x, y)) > 0x20 || qBlue(image.pixel(x, y)) > 0x20) {
                        std::cerr << out.string() << ": bright pixel at " << x << "," << y << "\n";
                        ++brightImages;
                        y = image.height();
                        break;
                    }
        }
        if (!image.save(QString::fromStdString(out.string()))) {
            std::cerr << "cannot write " << out << "\n";
            std::exit(1);
        }
        std::cout << out.string() << "\n";
    };
    auto shoot = [&](const char* name, const char* guideName) {
        nocta::Form_Load(app);
        timer.Stop();
        form.AfterEvent();
        form.resize(1100, 720);
        QApplication::processEvents();
        save(form, fs::path(argv[2]) / name);
        if (argc == 4 && guideName) save(form, fs::path(argv[3]) / guideName);
    };
    auto window = [&](const char* objectName) -> QWidget& {
        for (auto* rendered : form.secondaryWindows()) {
            auto* widget = dynamic_cast<QWidget*>(rendered);
            if (widget && widget->objectName() == objectName) return *widget;
        }
        std::cerr << "no window " << objectName << "\n";
        std::exit(1);
    };
    auto planet = [&](const char* name) {
        nocta::List1_Click(app, nocta::kJupiter);
        shoot(name, nullptr);
        dialogs.inputAnswers = {"M 31"};
        nocta::SimpleSearch_Click(app);
        timer.Stop();
    };
    shoot("main-red.png", "main-window.png");
    planet("main-red-planet.png");
    dialogs.messageAnswers = {nocta::MessageAnswer::Ok};
    nocta::Label1_Click(app);
    shoot("main-white.png", nullptr);
    planet("main-white-planet.png");
    dialogs.messageAnswers = {nocta::MessageAnswer::Ok};
    nocta::Label1_Click(app);
    nocta::Check1_Click(app);
    shoot("main-night.png", "night-vision.png");
    // Type follows the window: the same at one and a half times the size.
    form.resize(1650, 1080);
    QApplication::processEvents();
    save(form, fs::path(argv[2]) / "main-night-large.png");
    planet("main-night-planet.png");

    // Every secondary window, box and tooltip in night vision.
    auto night = [&](void (*open)(nocta::App&), const char* objectName, const char* file) {
        open(app);
        timer.Stop();
        form.AfterEvent();
        QWidget& shown = window(objectName);
        shown.adjustSize();
        QApplication::processEvents();
        save(shown, fs::path(argv[2]) / file);
        shown.hide();
    };
    night(&nocta::Scope_Click, "ScopeForm", "night-telescope-window.png");
    app.scopeForm.window.visible = false;
    night(&nocta::Command3_Click, "FileSelect", "night-load-window.png");
    app.fileSelect.window.visible = false;
    night(&nocta::CatalogButton_Click, "CatalogSelect", "night-catalog-window.png");
    app.catalogSelect.window.visible = false;
    night(&nocta::ObjectButton_Click, "DataEntry", "night-object-entry-window.png");
    app.dataEntry.window.visible = false;
    night([](nocta::App& a) { nocta::Help_Click(a); nocta::HelpForm_List1_Click(a, 0); }, "HelpForm", "night-help-window.png");
    app.helpForm.window.visible = false;
    night([](nocta::App& a) {
        a.searching.window.visible = true;
        a.searching.Label1.caption = "Searching for M 31";
    }, "Searching", "night-searching-window.png");
    app.searching.window.visible = false;
    form.AfterEvent();
    {
        auto box = nocta::MakeMessageBox("Warning! Looking at the Sun is dangerous! Do you have a proper Solar Filter in Place ?",
                                         nocta::MessageButtons::YesNo, "", &form);
        box->show();
        QApplication::processEvents();
        save(*box, fs::path(argv[2]) / "night-message-box.png");
        auto input = nocta::MakeInputBox("Input Object Name", "Simple Search", "M 31", &form);
        input->show();
        input->activateWindow();
        QApplication::processEvents();
        save(*input, fs::path(argv[2]) / "night-input-box.png");
    }
    nocta::Check1_Click(app);

    nocta::Scope_Click(app);
    form.AfterEvent();
    QWidget& scope = window("ScopeForm");
    scope.adjustSize();
    QApplication::processEvents();
    save(scope, fs::path(argv[2]) / "telescope-window.png");
    if (argc == 4) save(scope, fs::path(argv[3]) / "telescope-window.png");
    app.scopeForm.window.visible = false;

    nocta::Help_Click(app);
    nocta::HelpForm_List1_Click(app, 0);
    form.AfterEvent();
    QApplication::processEvents();
    save(window("HelpForm"), fs::path(argv[2]) / "help-window.png");
    app.helpForm.window.visible = false;

    // The secondary windows at their own size, for a look at each.
    auto shootWindow = [&](void (*open)(nocta::App&), const char* objectName, const char* file) {
        open(app);
        timer.Stop();
        form.AfterEvent();
        QWidget& shown = window(objectName);
        shown.adjustSize();
        QApplication::processEvents();
        save(shown, fs::path(argv[2]) / file);
        shown.hide();
    };
    shootWindow(&nocta::Command3_Click, "FileSelect", "load-window.png");
    app.fileSelect.window.visible = false;
    shootWindow(&nocta::CatalogButton_Click, "CatalogSelect", "catalog-window.png");
    app.catalogSelect.window.visible = false;
    shootWindow(&nocta::ObjectButton_Click, "DataEntry", "object-entry-window.png");
    return brightImages == 0 ? 0 : 1;
}
