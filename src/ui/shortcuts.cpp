#include "ui/shortcuts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "actions/main_window_actions.h"
#include "state/main_window_model.h"
#include "views/main_window.h"

static void InitialiseIconResources() { Q_INIT_RESOURCE(nocta_icons); }

namespace nocta::ui {

std::vector<ButtonKey> MainWindowKeys(const MainWindowModel& f) {
    return {
        {&f.helpButton, QKeySequence(Qt::Key_F1)},
        {&f.simpleSearchButton, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {&f.nextMatchButton, QKeySequence(Qt::Key_F3)},
        {&f.previousMatchButton, QKeySequence(Qt::SHIFT | Qt::Key_F3)},
        {&f.goToButton, QKeySequence(Qt::CTRL | Qt::Key_G)},
        {&f.observingLogButton, QKeySequence(Qt::CTRL | Qt::Key_L)},
        {&f.saveButton, QKeySequence(Qt::CTRL | Qt::Key_S)},
    };
}

QString TooltipWithKey(const std::string& tooltip, const QKeySequence& key) {
    QString text = QString::fromStdString(tooltip);
    QString name = key.toString(QKeySequence::NativeText);
    return text.trimmed().isEmpty() ? name : text + " (" + name + ")";
}

void InstallMainWindowKeys(QWidget* window,
                           const std::vector<std::pair<QAbstractButton*, const ControlModel*>>& buttons,
                           const std::vector<ButtonKey>& keys) {
    for (const ButtonKey& key : keys) {
        QAbstractButton* target = nullptr;
        for (const auto& [button, model] : buttons)
            if (model == key.button) target = button;
        if (!target) continue;
        auto* shortcut = new QShortcut(key.key, window);
        QObject::connect(shortcut, &QShortcut::activated, target, [target] {
            if (target->isVisible() && target->isEnabled()) target->click();
        });
    }
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), window);
    QObject::connect(fullScreen, &QShortcut::activated, window,
                     [window] { window->setWindowState(window->windowState() ^ Qt::WindowFullScreen); });
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window);
    QObject::connect(quit, &QShortcut::activated, window, [window] { window->close(); });
}

namespace {
constexpr int kIconSizes[] = {48, 64, 128, 256};
QString IconPicture(int size) { return QString(":/icons/nocta-%1.png").arg(size); }
}  // namespace

QIcon ProgramIcon() {
    InitialiseIconResources();
    QIcon icon;
    for (int size : kIconSizes) icon.addFile(IconPicture(size), QSize(size, size));
    return icon;
}

namespace {

// Runs the steps one an event loop turn.
void RunStepByStep(const std::shared_ptr<std::vector<std::function<void()>>>& steps, std::size_t next = 0) {
    if (next >= steps->size()) return;
    (*steps)[next]();
    QTimer::singleShot(0, qApp, [steps, next] { RunStepByStep(steps, next + 1); });
}

// The program takes the icon at once, each window then in a turn of its own:
// a window's icon costs a copy of every size for the display.
void GiveWindowsIcon(const QIcon& icon) {
    auto steps = std::make_shared<std::vector<std::function<void()>>>();
    QList<QPointer<QWidget>> waiting;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A window with an icon of its own keeps it; the others wait, marked as if they had one.
        if (window->testAttribute(Qt::WA_SetWindowIcon)) continue;
        window->setAttribute(Qt::WA_SetWindowIcon, true);
        waiting.append(window);
    }
    QApplication::setWindowIcon(icon);
    for (const auto& window : waiting)
        steps->push_back([window] {
            if (!window) return;
            window->setAttribute(Qt::WA_SetWindowIcon, false);
            QEvent changed(QEvent::ApplicationWindowIconChange);
            QCoreApplication::sendEvent(window, &changed);
        });
    RunStepByStep(steps);
}

}  // namespace

void SetProgramIconStepByStep() {
    InitialiseIconResources();
    // One picture a turn: decoding all at once would hold the event loop for milliseconds,
    // and decoding on another thread holds it as long (the toolkit's image loading takes locks the GUI thread waits on).
    auto icon = std::make_shared<QIcon>();
    auto steps = std::make_shared<std::vector<std::function<void()>>>();
    for (int size : kIconSizes)
        steps->push_back([icon, size] { icon->addPixmap(QPixmap::fromImage(QImage(IconPicture(size)))); });
    steps->push_back([icon] { GiveWindowsIcon(*icon); });
    RunStepByStep(steps);
}

}  // namespace nocta::ui
