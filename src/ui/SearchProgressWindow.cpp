#include "ui/SearchProgressWindow.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "actions/search.h"
#include "state/search_progress_window_model.h"
#include "ui/SecondaryWindow.h"

namespace nocta::ui {

SearchProgressWindow::SearchProgressWindow(App& app, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), afterEvent_(std::move(afterEvent)) {
    setObjectName("SearchProgressWindow");
    progress_ = new QLabel(this);
    progress_->setObjectName("progressLabel");
    progress_->setTextFormat(Qt::PlainText);
    progress_->setWordWrap(true);
    // A fixed box: the line count changing every hundred records re-lays out nothing.
    progress_->setFixedSize(progress_->fontMetrics().averageCharWidth() * 48, progress_->fontMetrics().height() * 2);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName("cancelButton");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(progress_);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);

    connect(cancel_, &QPushButton::clicked, this, [this] {
        OnCancelSearch(app_);
        Render();
    });
    follow_.setInterval(100);
    connect(&follow_, &QTimer::timeout, this, [this] { Render(); });
}

void SearchProgressWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    follow_.start();
}

void SearchProgressWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    follow_.stop();
}

void SearchProgressWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        ClickOrClose(this, cancel_);
    else
        QWidget::keyPressEvent(event);
}

void SearchProgressWindow::Render() {
    const auto& m = app_.searchProgressWindow;
    RenderLabel(progress_, m.progressLabel);
    RenderButton(cancel_, m.cancelButton);
    RenderWindow(this, m.window);
}

void SearchProgressWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (app_.searchProgressWindow.window.visible) OnCancelSearch(app_);
}

}  // namespace nocta::ui
