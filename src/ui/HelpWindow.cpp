#include "ui/HelpWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include "actions/help_window.h"
#include "state/help_window_model.h"

namespace nocta::ui {

HelpWindow::HelpWindow(App& app, std::function<void()> afterEvent, QWidget* parent)
    : SecondaryWindow(app, std::move(afterEvent), "HelpWindow", parent) {
    resize(820, 560);
    topicList_ = new QListWidget(this);
    topicList_->setObjectName("topicList");
    topicText_ = new QPlainTextEdit(this);
    topicText_->setObjectName("topicText");
    topicText_->setMinimumWidth(topicText_->fontMetrics().horizontalAdvance(QString(48, 'n')));
    onlineNote_ = new QLabel(this);
    onlineNote_->setObjectName("onlineNote");
    documentationLink_ = new ClickLabel(this);
    documentationLink_->setObjectName("documentationLink");
    documentationLink_->setCursor(Qt::PointingHandCursor);
    documentationHeading_ = new ClickLabel(this);
    documentationHeading_->setObjectName("documentationHeading");
    documentationHeading_->setCursor(Qt::PointingHandCursor);
    pageList_ = new QListWidget(this);
    pageList_->setObjectName("pageList");

    auto* layout = new QGridLayout(this);
    layout->addWidget(topicList_, 0, 0, 4, 1);
    layout->addWidget(topicText_, 0, 1);
    layout->addWidget(onlineNote_, 1, 1);
    layout->addWidget(documentationLink_, 2, 1);
    auto* documents = new QVBoxLayout;
    documents->addWidget(documentationHeading_);
    documents->addWidget(pageList_);
    layout->addLayout(documents, 3, 1);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 3);
    layout->setRowStretch(0, 3);
    layout->setRowStretch(3, 2);

    connect(topicList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        int row = topicList_->row(item);
        Forward([this, row] { OnHelpTopicChosen(app_, row); });
    });
    connect(topicText_, &QPlainTextEdit::textChanged, this, [this] {
        std::string text = topicText_->toPlainText().toStdString();
        if (text != app_.helpWindow.topicText.caption) OnHelpTextEdited(app_, text);
    });
    connect(pageList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        int row = pageList_->row(item);
        Forward([this, row] { OnHelpPageChosen(app_, row); });
    });
    connect(documentationLink_, &ClickLabel::Clicked, this, [this] { Forward([this] { OnDocumentationLink(app_); }); });
    connect(documentationHeading_, &ClickLabel::Clicked, this,
            [this] { Forward([this] { OnReadDocumentation(app_); }); });
}

void HelpWindow::Render() {
    const auto& m = app_.helpWindow;
    RenderWindow(this, m.window);
    if (!m.window.visible) return;
    RenderList(topicList_, m.topicList);
    RenderList(pageList_, m.pageList, {}, TextEncoding::Utf8);
    QString text = QString::fromStdString(m.topicText.caption);
    if (topicText_->toPlainText() != text) {
        QSignalBlocker quiet(topicText_);
        topicText_->setPlainText(text);
    }
    SetColours(topicText_, m.topicText.foreColour, m.topicText.backColour);
    SetColours(topicList_, m.window.foreColour, m.window.backColour);
    SetColours(pageList_, m.window.foreColour, m.window.backColour);
    RenderLabel(documentationLink_, m.documentationLink);
    RenderLabel(documentationHeading_, m.documentationHeading);
    RenderLabel(onlineNote_, m.onlineNote);
}

void HelpWindow::OnClosed() { OnHelpWindowClose(app_); }

}  // namespace nocta::ui
