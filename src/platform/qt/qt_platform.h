// The platform on a Qt desktop: input and message boxes, clipboard, documents,
// the event pump and the refresh timer.
#pragma once

#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

#include "platform/posix/posix_clock.h"
#include "platform/qt/qt_colour_scheme.h"
#include "state/platform.h"

namespace nocta {

// The boxes QtDialogs shows, built apart so that tests can look at them.
std::unique_ptr<QInputDialog> MakeInputBox(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText, QWidget* parent);
std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, MessageButtons buttons, const std::string& title,
                                            QWidget* parent);

class QtDialogs : public Dialogs {
public:
    // While `quiet()` is true (a script run) nothing modal is shown: input boxes
    // answer "" and messages go to standard error.
    explicit QtDialogs(std::function<bool()> quiet) : quiet_(std::move(quiet)) {}
    // Windows are brought up to date from their models before a box waits for the user,
    // so a window opened just before a question is there behind it.
    void SetRender(std::function<void()> render) { render_ = std::move(render); }
    // The window a box is shown over when no window of the program is active.
    void SetMainWindow(QWidget* window) { mainWindow_ = window; }
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    MessageAnswer MessageBox(const std::string& text, MessageButtons buttons, const std::string& title) override;
    void Beep() override;

private:
    std::function<bool()> quiet_;
    std::function<void()> render_;
    QWidget* mainWindow_ = nullptr;
    QWidget* Owner() const;
};

class QtDesktop : public Desktop {
public:
    void ClipboardClear() override;
    void ClipboardSetText(const std::string& text) override;
    bool OpenDocument(const std::string& pathOrUrl) override;
    bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDirectory) override;
    std::string DesktopFolder() override;
    std::string ProgramIcon() override;
    std::string Environment(const std::string& name) override;
};

class QtEventPump : public EventPump {
public:
    // Windows are repainted from their models while a long operation lets events run.
    void SetRender(std::function<void()> render) { render_ = std::move(render); }
    void DoEvents() override;
    void Sleep(int milliseconds) override;
    // A scan lets events run every few milliseconds, however fast it reads.
    bool Due() override;

private:
    std::function<void()> render_;
    qint64 lastRenderMs_ = 0;
    QElapsedTimer sincePump_;
    int questionsSinceClockRead_ = 0;
};

class QtRefreshTimer : public RefreshTimer {
public:
    explicit QtRefreshTimer(int intervalMs = 900);
    void Start() override { timer_.start(); }
    void Stop() override { timer_.stop(); }
    bool Running() const override { return timer_.isActive(); }
    QTimer& Timer() { return timer_; }

private:
    QTimer timer_;
};

// All platform parts of a desktop run, owned together.
struct QtPlatform {
    explicit QtPlatform(std::function<bool()> quiet) : dialogs(std::move(quiet)) {}
    PosixClock clock;
    QtDialogs dialogs;
    QtDesktop desktop;
    QtEventPump events;
    QtRefreshTimer timer;
    QtColourScheme colours;
    Platform platform{clock, dialogs, desktop, events, timer, colours};
};

}  // namespace nocta
