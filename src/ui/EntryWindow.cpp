#include "ui/EntryWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "actions/entry_window.h"
#include "state/entry_window_model.h"

namespace nocta::ui {

namespace {

// Option buttons: the core keeps them exclusive, the widget only shows the state. They are
// auto-exclusive only so that screen readers call them option buttons: while the model's state
// goes on they are not, or none could be unchecked.
void RenderOption(QRadioButton* button, const CheckModel& model) {
    QString caption = QString::fromStdString(model.control.caption);
    if (button->text() != caption) button->setText(caption);
    QString tip = QString::fromStdString(model.control.tooltip);
    if (button->toolTip() != tip) button->setToolTip(tip);
    if (button->isChecked() != model.checked) {
        button->setAutoExclusive(false);
        button->setChecked(model.checked);
        button->setAutoExclusive(true);
    }
    button->setVisible(model.control.visible);
    button->setEnabled(model.control.enabled);
    SetColours(button, model.control.foreColour, model.control.backColour);
}

QRadioButton* MakeOption(QWidget* parent, const char* name) {
    auto* button = new QRadioButton(parent);
    button->setObjectName(name);
    button->setAutoExclusive(true);
    return button;
}

}  // namespace

EntryWindow::EntryWindow(App& app, std::function<void()> afterEvent, QWidget* parent)
    : SecondaryWindow(app, std::move(afterEvent), "EntryWindow", parent) {
    firstOption_ = MakeOption(this, "firstOption");
    secondOption_ = MakeOption(this, "secondOption");
    thirdOption_ = MakeOption(this, "thirdOption");
    chartOption_ = MakeOption(this, "chartOption");
    firstFieldLabel_ = MakeNamed<QLabel>(this, "firstFieldLabel");
    secondFieldLabel_ = MakeNamed<QLabel>(this, "secondFieldLabel");
    progressLabel_ = MakeStatusLabel(this, "progressLabel", 2);
    firstField_ = MakeText(this, "firstField");
    secondField_ = MakeText(this, "secondField");
    ok_ = new QPushButton(this);
    ok_->setObjectName("okButton");
    cancel_ = MakeNamed<QPushButton>(this, "cancelButton");

    auto* layout = new QVBoxLayout(this);
    auto* options = new QVBoxLayout;
    options->addWidget(firstOption_);
    options->addWidget(secondOption_);
    options->addWidget(thirdOption_);
    options->addWidget(chartOption_);
    layout->addLayout(options);
    auto* fields = new QGridLayout;
    fields->addWidget(firstFieldLabel_, 0, 0);
    fields->addWidget(firstField_, 0, 1);
    fields->addWidget(secondFieldLabel_, 1, 0);
    fields->addWidget(secondField_, 1, 1);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);
    layout->addWidget(progressLabel_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    int option = 1;
    for (QRadioButton* button : {firstOption_, secondOption_, thirdOption_, chartOption_}) {
        connect(button, &QRadioButton::clicked, this,
                [this, option] { Forward([this, option] { OnEntryOptionChosen(app_, option); }); });
        ++option;
    }
    // Typed text is single-byte, as the catalogs are.
    connect(firstField_, &QLineEdit::textEdited, this,
            [this](const QString& text) { OnEntryTextChanged(app_, 1, text.toLatin1().toStdString()); });
    connect(secondField_, &QLineEdit::textEdited, this,
            [this](const QString& text) { OnEntryTextChanged(app_, 2, text.toLatin1().toStdString()); });
    connect(ok_, &QPushButton::clicked, this, [this] { Forward([this] { OnEntryWindowOk(app_); }); });
    // Cancel is the close box: nothing entered, the window closes.
    connect(cancel_, &QPushButton::clicked, this, [this] { close(); });
    // Enter in a text box is the OK button, as in a dialog.
    for (QLineEdit* box : {firstField_, secondField_}) {
        connect(box, &QLineEdit::returnPressed, this, [this] {
            if (ok_->isVisible() && ok_->isEnabled()) ok_->click();
        });
    }
}

void EntryWindow::Render() {
    const auto& m = app_.entryWindow;
    RenderOption(firstOption_, m.firstOption);
    RenderOption(secondOption_, m.secondOption);
    RenderOption(thirdOption_, m.thirdOption);
    RenderOption(chartOption_, m.chartOption);
    RenderLabel(firstFieldLabel_, m.firstFieldLabel);
    RenderLabel(secondFieldLabel_, m.secondFieldLabel);
    RenderLabel(progressLabel_, m.progressLabel);
    RenderText(firstField_, m.firstField);
    RenderText(secondField_, m.secondField);
    RenderButton(ok_, m.okButton);
    RenderButton(cancel_, m.cancelButton);
    bool opening = m.window.visible && !isVisible();
    RenderWindow(this, m.window);
    if (opening) firstField_->setFocus();
}

void EntryWindow::OnClosed() {
    if (!app_.state.exitRequested && app_.entryWindow.window.visible) OnEntryWindowClose(app_);
}

}  // namespace nocta::ui
