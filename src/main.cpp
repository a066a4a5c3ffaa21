// nocta: start-up glue between the platform, the core and the windows.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_dir.h"
#include "app/program_options.h"
#include "app/startup.h"
#include "devices/port_names.h"
#include "kernel/usage.h"
#include "platform/posix/posix_desktop.h"
#include "platform/posix/serial_device.h"
#include "platform/qt/qt_platform.h"
#include "state/app.h"
#include "ui/MainWindow.h"
#include "ui/shortcuts.h"

namespace {

// For start-up benchmarks: the program ends right after its first painted window (the
// main window; at a first start, the telescope window or the message over it).
class ExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            done_ = true;
            // Also from inside a first start's message box: the frame is out, the run is over.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // Options first: a mistyped one must not start a script or touch any file.
    if (auto options = nocta::HandleProgramOptions(arguments)) {
        std::cout << options->standardOutput;
        std::cerr << options->standardError;
        return options->exitCode;
    }
    const std::string commandLine = nocta::JoinCommandLine(arguments);

    // A script run needs no display: from cron or ssh it draws off screen.
    bool noDisplay = nocta::GetEnvironment("DISPLAY").empty() && nocta::GetEnvironment("WAYLAND_DISPLAY").empty();
    if (!commandLine.empty() && noDisplay && nocta::GetEnvironment("QT_QPA_PLATFORM").empty()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    if (!commandLine.empty()) {
        // A script run stays quiet unless something is wrong: the toolkit's notes about the
        // off-screen platform are not.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
        });
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("nocta");
    // No display name: Qt would add " — NOCTA+S" to titles that already carry the name.
    QApplication::setQuitOnLastWindowClosed(false);
    // Fusion draws every control from the palette, which night vision relies on.
    QApplication::setStyle("Fusion");
    QApplication::setWindowIcon(nocta::ui::ProgramIcon());

    std::string appDir = nocta::ResolveAppDir(nocta::GetEnvironment);
    std::string seedError;
    nocta::SeedAppDir(appDir, nocta::ShippedDataDirectory(), seedError);
    if (!seedError.empty()) std::cerr << "nocta: " << seedError << "\n";

    nocta::App* appPointer = nullptr;
    nocta::QtPlatform platform([&appPointer] {
        return appPointer && (appPointer->state.script.active || appPointer->state.script.commandLineHasScript);
    });
    nocta::App app(platform.platform);
    appPointer = &app;
    nocta::PosixSerialSystem serialDevices;
    nocta::AttachSerial(app, serialDevices);
    nocta::ui::MainWindow form1(app, platform.timer.Timer());
    platform.events.SetRender([&form1] { form1.RenderAll(); });
    ExitAfterFirstPaint firstPaint;
    if (nocta::GetEnvironment("NOCTA_EXIT_AFTER_FIRST_PAINT") == "1") application.installEventFilter(&firstPaint);
    platform.dialogs.SetRender([&form1] { form1.RenderAll(); });

    nocta::RunStartup(app, appDir, commandLine);
    if (app.state.exitRequested) return app.state.exitCode;
    form1.AfterEvent();
    return QApplication::exec();
}
