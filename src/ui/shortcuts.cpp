#include "ui/shortcuts.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QWidget>

#include "actions/main_window_actions.h"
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

QIcon ProgramIcon() {
    InitialiseIconResources();
    QIcon icon;
    for (int size : {48, 64, 128, 256}) icon.addFile(QString(":/icons/nocta-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace nocta::ui
