#include "ui/Searching.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "catalog/search.h"

namespace nocta::ui {

Searching::Searching(App& app, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), afterEvent_(std::move(afterEvent)) {
    setObjectName("Searching");
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setTextFormat(Qt::PlainText);
    label1_->setWordWrap(true);
    label1_->setMinimumWidth(label1_->fontMetrics().averageCharWidth() * 48);
    label1_->setMinimumHeight(label1_->fontMetrics().height() * 2);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName("CancelSearchButton");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1_);
    layout->addWidget(cancel_, 0, Qt::AlignHCenter);

    connect(cancel_, &QPushButton::clicked, this, [this] {
        Searching_CancelSearchButton_Click(app_);
        Render();
    });
    follow_.setInterval(100);
    connect(&follow_, &QTimer::timeout, this, [this] { Render(); });
    follow_.start();
}

void Searching::Render() {
    const auto& m = app_.searching;
    RenderLabel(label1_, m.Label1);
    RenderButton(cancel_, m.CancelSearchButton);
    RenderWindow(this, m.window);
}

void Searching::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (app_.searching.window.visible) Searching_CancelSearchButton_Click(app_);
}

}  // namespace nocta::ui
