#include "ui/HelpForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include "desktop/help_form.h"

namespace nocta::ui {

HelpForm::HelpForm(App& app, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), afterEvent_(std::move(afterEvent)) {
    setObjectName("HelpForm");
    resize(820, 560);
    list1_ = new QListWidget(this);
    list1_->setObjectName("List1");
    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName("Text1");
    text1_->setMinimumWidth(text1_->fontMetrics().horizontalAdvance(QString(48, 'n')));
    label3_ = new QLabel(this);
    label3_->setObjectName("Label3");
    label1_ = new ClickLabel(this);
    label1_->setObjectName("Label1");
    label1_->setCursor(Qt::PointingHandCursor);
    label2_ = new ClickLabel(this);
    label2_->setObjectName("Label2");
    label2_->setCursor(Qt::PointingHandCursor);
    file1_ = new QListWidget(this);
    file1_->setObjectName("File1");

    auto* layout = new QGridLayout(this);
    layout->addWidget(list1_, 0, 0, 4, 1);
    layout->addWidget(text1_, 0, 1);
    layout->addWidget(label3_, 1, 1);
    layout->addWidget(label1_, 2, 1);
    auto* documents = new QVBoxLayout;
    documents->addWidget(label2_);
    documents->addWidget(file1_);
    layout->addLayout(documents, 3, 1);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 3);
    layout->setRowStretch(0, 3);
    layout->setRowStretch(3, 2);

    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        int row = list1_->row(item);
        Forward([this, row] { HelpForm_List1_Click(app_, row); });
    });
    connect(text1_, &QPlainTextEdit::textChanged, this, [this] {
        std::string text = text1_->toPlainText().toStdString();
        if (text != app_.helpForm.Text1.caption) HelpForm_Text1_Change(app_, text);
    });
    connect(file1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        int row = file1_->row(item);
        Forward([this, row] { HelpForm_File1_Click(app_, row); });
    });
    connect(label1_, &ClickLabel::clicked, this, [this] { Forward([this] { HelpForm_Label1_Click(app_); }); });
    connect(label2_, &ClickLabel::clicked, this, [this] { Forward([this] { HelpForm_Label2_Click(app_); }); });
}

void HelpForm::Render() {
    const auto& m = app_.helpForm;
    RenderWindow(this, m.window);
    if (!m.window.visible) return;
    RenderList(list1_, m.List1);
    RenderList(file1_, m.File1, {}, TextEncoding::Utf8);
    QString text = QString::fromStdString(m.Text1.caption);
    if (text1_->toPlainText() != text) {
        QSignalBlocker quiet(text1_);
        text1_->setPlainText(text);
    }
    SetColours(text1_, m.Text1.foreColour, m.Text1.backColour);
    SetColours(list1_, m.window.foreColour, m.window.backColour);
    SetColours(file1_, m.window.foreColour, m.window.backColour);
    RenderLabel(label1_, m.Label1);
    RenderLabel(label2_, m.Label2);
    RenderLabel(label3_, m.Label3);
}

void HelpForm::closeEvent(QCloseEvent* event) {
    HelpForm_Unload(app_);
    event->accept();
    afterEvent_();
}

}  // namespace nocta::ui
