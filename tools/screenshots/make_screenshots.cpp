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

#include <QToolTip>
#include "actions/catalog_window.h"
#include "actions/entry_window.h"
#include "actions/help_window.h"
#include "actions/home_file.h"
#include "actions/main_window_actions.h"
#include "actions/night_vision.h"
#include "actions/search.h"
#include "actions/solar_system_list.h"
#include "actions/telescope_window.h"
#include "app/startup.h"
#include "platform/qt/qt_night_style.h"
#include "platform/qt/qt_platform.h"
#include "state/app.h"
#include "state/appearance.h"
#include "state/catalog_window_model.h"
#include "state/entry_window_model.h"
#include "state/help_window_model.h"
#include "state/load_window_model.h"
#include "state/search_progress_window_model.h"
#include "state/solar_system.h"
#include "state/telescope_settings.h"
#include "state/telescope_window_model.h"
#include "support/fake_platform.h"
#include "ui/MainWindow.h"
#include "ui/shortcuts.h"
#include "views/main_window.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: make_screenshots <data folder> <output folder> [<guide image folder>]\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle(new nocta::ProgramStyle("Fusion"));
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
    nocta::ui::MainWindow form(app, timer.Timer());

    nocta::RunStartup(app, appDir.str(), "");
    app.state.telescope.model = 401;
    app.state.telescope.protocol = nocta::ScopeProtocol::Meade;
    app.telescopeWindow.window.visible = false;
    dialogs.inputAnswers = {"M 31"};
    nocta::OnSimpleSearch(app);
    timer.Stop();
    int brightImages = 0;
    auto save = [&](QWidget& widget, const fs::path& out) {
        QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Night-vision images must hold no green or blue above 0x20.
        if (app.state.appearance.nightVision) {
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
        nocta::RefreshAll(app);
        timer.Stop();
        form.AfterEvent();
        form.resize(1100, 720);
        QApplication::processEvents();
        save(form, fs::path(argv[2]) / name);
        if (argc == 4 && guideName) save(form, fs::path(argv[3]) / guideName);
    };
    auto window = [&](const char* objectName) -> QWidget& {
        for (auto* rendered : form.SecondaryWindows()) {
            auto* widget = dynamic_cast<QWidget*>(rendered);
            if (widget && widget->objectName() == objectName) return *widget;
        }
        std::cerr << "no window " << objectName << "\n";
        std::exit(1);
    };
    auto planet = [&](const char* name) {
        nocta::OnBodyChosen(app, nocta::Body::Jupiter);
        shoot(name, nullptr);
        dialogs.inputAnswers = {"M 31"};
        nocta::OnSimpleSearch(app);
        timer.Stop();
    };
    shoot("main-red.png", "main-window.png");
    planet("main-red-planet.png");
    dialogs.messageAnswers = {nocta::MessageAnswer::Ok};
    nocta::OnTitleClicked(app);
    shoot("main-white.png", nullptr);
    planet("main-white-planet.png");
    dialogs.messageAnswers = {nocta::MessageAnswer::Ok};
    nocta::OnTitleClicked(app);
    nocta::OnNightVisionToggled(app);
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
    night(&nocta::OnScope, "TelescopeWindow", "night-telescope-window.png");
    app.telescopeWindow.window.visible = false;
    night(&nocta::OnLoadHome, "LoadWindow", "night-load-window.png");
    app.loadWindow.window.visible = false;
    night(&nocta::OnCatalog, "CatalogWindow", "night-catalog-window.png");
    app.catalogWindow.window.visible = false;
    night(&nocta::OnObject, "EntryWindow", "night-object-entry-window.png");
    app.entryWindow.window.visible = false;
    night(
        [](nocta::App& a) {
            nocta::OnHelp(a);
            nocta::OnHelpTopicChosen(a, 0);
        },
        "HelpWindow", "night-help-window.png");
    app.helpWindow.window.visible = false;
    night(
        [](nocta::App& a) {
            a.searchProgressWindow.window.visible = true;
            a.searchProgressWindow.progressLabel.caption = "Searching for M 31";
        },
        "SearchProgressWindow", "night-searching-window.png");
    app.searchProgressWindow.window.visible = false;
    form.AfterEvent();
    {
        auto box = nocta::MakeMessageBox(
            "Warning! Looking at the Sun is dangerous! Do you have a proper Solar Filter in Place ?",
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
    nocta::OnNightVisionToggled(app);

    nocta::OnScope(app);
    form.AfterEvent();
    QWidget& scope = window("TelescopeWindow");
    scope.adjustSize();
    QApplication::processEvents();
    save(scope, fs::path(argv[2]) / "telescope-window.png");
    if (argc == 4) save(scope, fs::path(argv[3]) / "telescope-window.png");
    // The INDI row shows the server and device fields.
    nocta::OnTelescopeChosen(app, static_cast<int>(nocta::TelescopeRows().size()) - 1);
    form.AfterEvent();
    QApplication::processEvents();
    save(scope, fs::path(argv[2]) / "telescope-window-indi.png");
    app.telescopeWindow.window.visible = false;

    nocta::OnHelp(app);
    nocta::OnHelpTopicChosen(app, 0);
    form.AfterEvent();
    QApplication::processEvents();
    save(window("HelpWindow"), fs::path(argv[2]) / "help-window.png");
    app.helpWindow.window.visible = false;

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
    shootWindow(&nocta::OnLoadHome, "LoadWindow", "load-window.png");
    app.loadWindow.window.visible = false;
    shootWindow(&nocta::OnCatalog, "CatalogWindow", "catalog-window.png");
    app.catalogWindow.window.visible = false;
    shootWindow(&nocta::OnObject, "EntryWindow", "object-entry-window.png");
    return brightImages == 0 ? 0 : 1;
}
