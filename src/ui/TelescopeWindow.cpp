#include "ui/TelescopeWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>

#include "actions/telescope_window.h"
#include "state/telescope_window_model.h"

namespace nocta::ui {

TelescopeWindow::TelescopeWindow(App& app, std::function<void()> afterEvent, QWidget* parent)
    : SecondaryWindow(app, std::move(afterEvent), "TelescopeWindow", parent) {
    instruction_ = MakeNamed<QLabel>(this, "instructionLabel");
    QFont heading = instruction_->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    heading.setBold(true);
    instruction_->setFont(heading);
    telescopeList_ = MakeNamed<QListWidget>(this, "telescopeList");
    portList_ = MakeNamed<QListWidget>(this, "portList");
    portList_->setMaximumWidth(portList_->fontMetrics().horizontalAdvance("Com8") * 3);
    ok_ = MakeNamed<QPushButton>(this, "okButton");
    ok_->setDefault(true);
    cancel_ = MakeNamed<QPushButton>(this, "cancelButton");
    upload_ = MakeNamed<QPushButton>(this, "uploadButton");
    status_ = MakeStatusLabel(this, "statusLabel", 3);
    indiServerLabel_ = MakeNamed<QLabel>(this, "indiServerLabel");
    indiServer_ = MakeText(this, "indiServerField");
    indiDeviceLabel_ = MakeNamed<QLabel>(this, "indiDeviceLabel");
    indiDevice_ = MakeText(this, "indiDeviceField");

    auto* grid = new QGridLayout(this);
    grid->addWidget(instruction_, 0, 0, 1, 2);
    grid->addWidget(telescopeList_, 1, 0);
    grid->addWidget(portList_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(upload_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* indi = new QGridLayout;
    indi->addWidget(indiServerLabel_, 0, 0);
    indi->addWidget(indiServer_, 0, 1);
    indi->addWidget(indiDeviceLabel_, 1, 0);
    indi->addWidget(indiDevice_, 1, 1);
    indi->setColumnStretch(1, 1);
    grid->addLayout(indi, 2, 0, 1, 2);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->addWidget(status_, 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    telescopeList_->setMinimumWidth(
        telescopeList_->fontMetrics().horizontalAdvance(
            "3 - Celestron Original NexStar 60 / 80 / 114, Original Nexstar 4 (2001 and before)") +
        40);
    telescopeList_->setMinimumHeight(telescopeList_->fontMetrics().height() * 14);

    connect(telescopeList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        Forward([this, item] { OnTelescopeChosen(app_, telescopeList_->row(item)); });
    });
    // Keyboard moves select a telescope row without the port reminder.
    connect(telescopeList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!rendering_) Forward([this, row] { OnTelescopeRowMoved(app_, row); });
    });
    connect(indiServer_, &QLineEdit::textEdited, this,
            [this](const QString& text) { OnIndiServerEdited(app_, text.toStdString()); });
    connect(indiDevice_, &QLineEdit::textEdited, this,
            [this](const QString& text) { OnIndiDeviceEdited(app_, text.toStdString()); });
    connect(portList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!rendering_) Forward([this, row] { OnPortChosen(app_, row); });
    });
    connect(ok_, &QPushButton::clicked, this, [this] { Forward([this] { OnTelescopeWindowOk(app_); }); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Forward([this] { OnTelescopeWindowCancel(app_); }); });
    connect(upload_, &QPushButton::clicked, this, [this] { Forward([this] { OnUploadToScope(app_); }); });
}

void TelescopeWindow::Render() {
    const auto& m = app_.telescopeWindow;
    rendering_ = true;
    RenderList(telescopeList_, m.telescopeList, {});
    RenderList(portList_, m.portList, m.portRowTooltips);
    SetColours(telescopeList_, m.window.foreColour, m.window.backColour);
    SetColours(portList_, m.window.foreColour, m.window.backColour);
    RenderLabel(instruction_, m.instructionLabel);
    RenderLabel(status_, m.statusLabel);
    RenderButton(ok_, m.okButton);
    RenderButton(cancel_, m.cancelButton);
    RenderButton(upload_, m.uploadButton);
    RenderLabel(indiServerLabel_, m.indiServerLabel);
    RenderLabel(indiDeviceLabel_, m.indiDeviceLabel);
    RenderText(indiServer_, m.indiServerField, TextEncoding::Utf8);
    RenderText(indiDevice_, m.indiDeviceField, TextEncoding::Utf8);
    rendering_ = false;
    RenderWindow(this, m.window);
}

void TelescopeWindow::OnClosed() {
    if (!app_.state.exitRequested && app_.telescopeWindow.window.visible) {
        OnTelescopeWindowClose(app_);
        app_.telescopeWindow.window.visible = false;
    }
}

}  // namespace nocta::ui
