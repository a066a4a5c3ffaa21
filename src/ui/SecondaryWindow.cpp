#include "ui/SecondaryWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>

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

void SecondaryWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    ClickOrClose(this, CancelButton());
}

void ClickOrClose(QWidget* window, QAbstractButton* cancel) {
    if (!cancel)
        window->close();
    else if (cancel->isVisible() && cancel->isEnabled())
        cancel->click();
}

}  // namespace nocta::ui
