// nocta: start-up glue between the platform, the core and the windows.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/app_dir.h"
#include "app/program_options.h"
#include "app/startup.h"
#include "devices/port_names.h"
#include "platform/posix/posix_console.h"
#include "platform/posix/posix_desktop.h"
#include "platform/posix/serial_device.h"
#include "platform/qt/qt_chart_links.h"
#include "platform/qt/qt_night_style.h"
#include "platform/qt/qt_platform.h"
#include "state/app.h"
#include "state/files_state.h"
#include "state/script_run.h"
#include "ui/MainWindow.h"
#include "ui/shortcuts.h"

namespace {

// Runs its task once, right after the program's first painted window (the main window; at a
// first start, the telescope window or the message over it), then stops watching events.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(std::function<void()> task) : task_(std::move(task)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && task_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            // Once the frame is out; also from inside a first start's message box.
            QTimer::singleShot(0, std::exchange(task_, nullptr));
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> task_;
};

// For the event-loop benchmark (bench/event_turns.sh): the longest stretch between
// two turns of the event loop over `spanMs` after the first frame, timed by a zero
// timer, which fires once a turn; printed on standard error, then the program ends.
class LongestTurn : public QObject {
public:
    explicit LongestTurn(long long spanMs) : spanNs_(spanMs * 1000000) {
        ticks_.setInterval(0);
        QObject::connect(&ticks_, &QTimer::timeout, this, [this] { Tick(); });
        clock_.start();
        ticks_.start();
    }

private:
    void Tick() {
        const qint64 now = clock_.nsecsElapsed();
        longestNs_ = std::max(longestNs_, now - lastNs_);
        lastNs_ = now;
        ++turns_;
        if (now < spanNs_) return;
        char line[160];
        std::snprintf(line, sizeof line,
                      "longest event-loop turn after the first frame: %.3f ms (%lld turns in %.0f ms)\n",
                      static_cast<double>(longestNs_) / 1e6, turns_, static_cast<double>(now) / 1e6);
        nocta::WriteText(stderr, line);
        std::_Exit(0);
    }
    QTimer ticks_;
    QElapsedTimer clock_;
    qint64 spanNs_, lastNs_ = 0, longestNs_ = 0;
    long long turns_ = 0;
};

// The first key, click or close waits until the shipped files are all copied:
// whatever the user asks for then finds them.
class SeedingBarrier : public QObject {
public:
    explicit SeedingBarrier(std::jthread& seeding) : seeding_(seeding) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::Shortcut:
            case QEvent::Close:
            case QEvent::Wheel:
                if (seeding_.joinable()) seeding_.join();
                break;
            default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::jthread& seeding_;
};

// While the toolkit opens the display its notes wait: a display that cannot be opened ends the
// toolkit with a fatal message (an abort, exit 134), which becomes the program's one line and
// exit code 1, or for a script a new start off screen. Opened, the notes go out as they came.
struct DisplayOpening {
    static inline bool script = false;
    static inline char** argv = nullptr;
    static inline QtMessageHandler previous = nullptr;
    static inline std::vector<std::pair<QtMsgType, QString>> held;

    static void Hold(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtFatalMsg) {
            held.emplace_back(type, message);
            return;
        }
        if (script && nocta::GetEnvironment("QT_QPA_PLATFORM") != "offscreen") {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            execv("/proc/self/exe", argv);
        }
        nocta::WriteText(stderr, nocta::CannotOpenDisplayLine(nocta::GetEnvironment("DISPLAY"),
                                                              nocta::GetEnvironment("WAYLAND_DISPLAY")));
        std::_Exit(1);
    }
    static void Begin(bool isScript, char** arguments) {
        script = isScript;
        argv = arguments;
        previous = qInstallMessageHandler(&Hold);
    }
    static void End() {
        qInstallMessageHandler(previous);
        for (const auto& [type, message] : std::exchange(held, {}))
            qt_message_output(type, QMessageLogContext(), message);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Options first: a mistyped one must not start a script or touch any file.
    const nocta::ProgramOptions options = nocta::ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.outcome) return nocta::FinishOptions(*options.outcome);
    nocta::KeepStandardStreamsOpen();
    const std::string commandLine = nocta::JoinCommandLine(options.script);

    // A script run needs no display: from cron or ssh it draws off screen.
    bool noDisplay = nocta::GetEnvironment("DISPLAY").empty() && nocta::GetEnvironment("WAYLAND_DISPLAY").empty();
    if (!commandLine.empty() && noDisplay && nocta::GetEnvironment("QT_QPA_PLATFORM").empty()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    if (!commandLine.empty()) {
        // A script run stays quiet unless something is wrong: the toolkit's notes about the
        // off-screen platform are not.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg) nocta::WriteText(stderr, message.toStdString() + "\n");
        });
    }
    DisplayOpening::Begin(!commandLine.empty(), argv);
    // The toolkit sees no argument: a script's words are never taken for its own options.
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    DisplayOpening::End();
    QApplication::setApplicationName("nocta");
    // No display name: Qt would add " — NOCTA+S" to titles that already carry the name.
    QApplication::setQuitOnLastWindowClosed(false);
    // Fusion draws every control from the palette, which night vision relies on; the program's
    // style keeps the desktop theme's icons off dialog buttons.
    QApplication::setStyle(new nocta::ProgramStyle("Fusion"));

    std::string appDir = nocta::ResolveAppDir(nocta::GetEnvironment);
    std::string seedError;
    // A plain start needs only the home file before its first frame: the other shipped files
    // follow beside the event loop (a script run takes them all first).
    const std::string shippedDir = nocta::ShippedDataDirectory(), homeFile = nocta::ProgramFiles{}.homeFileName;
    const bool seedLater = commandLine.empty();
    nocta::SeedAppDir(appDir, shippedDir, seedError,
                      [&](const std::string& name) { return !seedLater || name == homeFile; });
    if (!seedError.empty()) nocta::WriteText(stderr, "nocta: " + seedError + "\n");
    std::jthread seeding;
    SeedingBarrier inputWaitsForSeeding(seeding);

    nocta::App* appPointer = nullptr;
    nocta::QtPlatform platform(
        [&appPointer] { return appPointer && nocta::ScriptKeepsBoxesQuiet(appPointer->state.script); });
    platform.console.silent = options.quiet;
    nocta::App app(platform.platform);
    appPointer = &app;
    nocta::PosixSerialSystem serialDevices;
    nocta::AttachSerial(app, serialDevices);
    nocta::QtChartLinks chartLinks;
    app.chartLinks = &chartLinks;
    nocta::ui::MainWindow form1(app, platform.timer.Timer());
    platform.events.SetRender([&form1] { form1.RenderAll(); });
    // The icon's pictures take as long to decode as the window takes to build: they wait for the
    // first frame, and are decoded a picture an event-loop turn. For start-up benchmarks the program ends there instead.
    const bool exitAfterFirstPaint = nocta::GetEnvironment("NOCTA_EXIT_AFTER_FIRST_PAINT") == "1";
    const long long timeTurnsMs = std::atoll(nocta::GetEnvironment("NOCTA_BENCH_TURNS_MS").c_str());
    std::unique_ptr<LongestTurn> turns;
    AfterFirstPaint firstPaint([exitAfterFirstPaint, timeTurnsMs, &turns, &seeding, seedLater, appDir, shippedDir] {
        if (exitAfterFirstPaint) std::_Exit(0);
        if (timeTurnsMs > 0) turns = std::make_unique<LongestTurn>(timeTurnsMs);
        nocta::ui::SetProgramIconStepByStep();
        if (seedLater)
            seeding = std::jthread([appDir, shippedDir] {
                std::string error;
                nocta::SeedAppDir(appDir, shippedDir, error);
                if (!error.empty()) nocta::WriteText(stderr, "nocta: " + error + "\n");
            });
    });
    application.installEventFilter(&firstPaint);
    application.installEventFilter(&inputWaitsForSeeding);
    platform.dialogs.SetRender([&form1] { form1.RenderAll(); });
    platform.dialogs.SetMainWindow(&form1);

    nocta::RunStartup(app, appDir, commandLine);
    if (app.state.exitRequested) return app.state.exitCode;
    form1.AfterEvent();
    return QApplication::exec();
}
