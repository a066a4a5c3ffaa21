#include "ui/DataEntry.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "catalog/data_entry.h"

namespace nocta::ui {

namespace {

// Option buttons: the core keeps them exclusive, the widget only shows the state.
void RenderOption(QRadioButton* button, const CheckModel& model) {
    QString caption = QString::fromStdString(model.control.caption);
    if (button->text() != caption) button->setText(caption);
    QString tip = QString::fromStdString(model.control.tooltip);
    if (button->toolTip() != tip) button->setToolTip(tip);
    button->setChecked(model.checked);
    button->setVisible(model.control.visible);
    button->setEnabled(model.control.enabled);
    SetColours(button, model.control.foreColour, model.control.backColour);
}

// Typed text is single-byte, as the catalogs are.
void RenderText(QLineEdit* box, const ControlModel& model) {
    QString text = QString::fromLatin1(model.caption.c_str());
    if (box->text() != text) box->setText(text);
    QString tip = QString::fromStdString(model.tooltip);
    if (box->toolTip() != tip) box->setToolTip(tip);
    box->setVisible(model.visible);
    box->setEnabled(model.enabled);
    SetColours(box, model.foreColour, model.backColour);
}

QRadioButton* MakeOption(QWidget* parent, const char* name) {
    auto* button = new QRadioButton(parent);
    button->setObjectName(name);
    button->setAutoExclusive(false);
    return button;
}

QLineEdit* MakeText(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(16, 'M')));
    return box;
}

}  // namespace

DataEntry::DataEntry(App& app, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), afterEvent_(std::move(afterEvent)) {
    setObjectName("DataEntry");
    option1_ = MakeOption(this, "Option1");
    option2_ = MakeOption(this, "Option2");
    option3_ = MakeOption(this, "Option3");
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label2_ = new QLabel(this);
    label2_->setObjectName("Label2");
    label3_ = new QLabel(this);
    label3_->setObjectName("Label3");
    label3_->setTextFormat(Qt::PlainText);
    label3_->setWordWrap(true);
    label3_->setMinimumHeight(label3_->fontMetrics().height() * 2);
    text1_ = MakeText(this, "Text1");
    text2_ = MakeText(this, "Text2");
    ok_ = new QPushButton(this);
    ok_->setObjectName("OK");

    auto* layout = new QVBoxLayout(this);
    auto* options = new QVBoxLayout;
    options->addWidget(option1_);
    options->addWidget(option2_);
    options->addWidget(option3_);
    layout->addLayout(options);
    auto* fields = new QGridLayout;
    fields->addWidget(label1_, 0, 0);
    fields->addWidget(text1_, 0, 1);
    fields->addWidget(label2_, 1, 0);
    fields->addWidget(text2_, 1, 1);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);
    layout->addWidget(label3_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    layout->addLayout(buttons);

    int option = 1;
    for (QRadioButton* button : {option1_, option2_, option3_}) {
        connect(button, &QRadioButton::clicked, this,
                [this, option] { Forward([this, option] { DataEntry_Option_Click(app_, option); }); });
        ++option;
    }
    connect(text1_, &QLineEdit::textEdited, this,
            [this](const QString& text) { DataEntry_Text_Change(app_, 1, text.toLatin1().toStdString()); });
    connect(text2_, &QLineEdit::textEdited, this,
            [this](const QString& text) { DataEntry_Text_Change(app_, 2, text.toLatin1().toStdString()); });
    connect(ok_, &QPushButton::clicked, this, [this] { Forward([this] { DataEntry_OK_Click(app_); }); });
    // Enter in a text box is the OK button, as in a dialog.
    for (QLineEdit* box : {text1_, text2_}) {
        connect(box, &QLineEdit::returnPressed, this, [this] {
            if (ok_->isVisible() && ok_->isEnabled()) ok_->click();
        });
    }
}

void DataEntry::Render() {
    const auto& m = app_.dataEntry;
    RenderOption(option1_, m.Option1);
    RenderOption(option2_, m.Option2);
    RenderOption(option3_, m.Option3);
    RenderLabel(label1_, m.Label1);
    RenderLabel(label2_, m.Label2);
    RenderLabel(label3_, m.Label3);
    RenderText(text1_, m.Text1);
    RenderText(text2_, m.Text2);
    RenderButton(ok_, m.OK);
    bool opening = m.window.visible && !isVisible();
    RenderWindow(this, m.window);
    if (opening) text1_->setFocus();
}

void DataEntry::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!app_.state.ExitRequested && app_.dataEntry.window.visible) DataEntry_Form_QueryUnload(app_);
    afterEvent_();
}

}  // namespace nocta::ui
