// Keyboard use of the main window: the keys that stand for its buttons, the
// full-screen toggle and quitting, and the program's window icon.
#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QString>

#include <thread>
#include <vector>

#include "state/controls.h"

class QAbstractButton;
class QWidget;

namespace nocta {
struct MainWindowModel;
}

namespace nocta::ui {

struct ButtonKey {
    const ControlModel* button;
    QKeySequence key;
};

// The main window's buttons and their keys: F1 help, Ctrl+F Simple Search,
// F3 / Shift+F3 next and previous match, Ctrl+G GoTo, Ctrl+L observing log, Ctrl+S save.
std::vector<ButtonKey> MainWindowKeys(const MainWindowModel& f);

// A tooltip that names its key: "<tooltip> (Ctrl+F)".
QString TooltipWithKey(const std::string& tooltip, const QKeySequence& key);

// Keys of `window`: each key clicks its button while that button is shown and
// enabled; F11 toggles full screen; Ctrl+Q closes the window (through its
// save question).
void InstallMainWindowKeys(QWidget* window,
                           const std::vector<std::pair<QAbstractButton*, const ControlModel*>>& buttons,
                           const std::vector<ButtonKey>& keys);

// The program's icon, from the resources built in.
QIcon ProgramIcon();
// The same decoded a picture an event-loop turn, then made the windows' icon
// (each window in a turn of its own).
void SetProgramIconStepByStep();

}  // namespace nocta::ui
