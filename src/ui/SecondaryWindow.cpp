#include "ui/SecondaryWindow.h"

#include <QCloseEvent>

namespace nocta::ui {

SecondaryWindow::SecondaryWindow(App& app, std::function<void()> afterEvent, const char* objectName, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), afterEvent_(std::move(afterEvent)) {
    setObjectName(objectName);
}

void SecondaryWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    OnClosed();
    afterEvent_();
}

}  // namespace nocta::ui
