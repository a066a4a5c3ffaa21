#include "ui/ScopeForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>

#include "telescope/scope_form.h"

namespace nocta::ui {

ScopeForm::ScopeForm(App& app, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), afterEvent_(std::move(afterEvent)) {
    setObjectName("ScopeForm");
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    QFont heading = label1_->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    heading.setBold(true);
    label1_->setFont(heading);
    list1_ = new QListWidget(this);
    list1_->setObjectName("List1");
    list2_ = new QListWidget(this);
    list2_->setObjectName("List2");
    list2_->setMaximumWidth(list2_->fontMetrics().horizontalAdvance("Com8") * 3);
    ok_ = new QPushButton(this);
    ok_->setObjectName("OK");
    ok_->setDefault(true);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName("Cancel");
    upload_ = new QPushButton(this);
    upload_->setObjectName("Upload");
    scopeStatus_ = new QLabel(this);
    scopeStatus_->setObjectName("ScopeStatus");
    scopeStatus_->setTextFormat(Qt::PlainText);
    scopeStatus_->setWordWrap(true);
    scopeStatus_->setMinimumHeight(scopeStatus_->fontMetrics().height() * 3);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label1_, 0, 0, 1, 2);
    grid->addWidget(list1_, 1, 0);
    grid->addWidget(list2_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(upload_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->addWidget(scopeStatus_, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    list1_->setMinimumWidth(list1_->fontMetrics().horizontalAdvance(
                                "3 - Celestron Original NexStar 60 / 80 / 114, Original Nexstar 4 (2001 and before)") +
                            40);
    list1_->setMinimumHeight(list1_->fontMetrics().height() * 14);

    connect(list1_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Forward([this, item] { ScopeForm_List1_Click(app_, list1_->row(item)); }); });
    // Keyboard moves select a telescope row without the port reminder.
    connect(list1_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!rendering_) app_.scopeForm.List1.selected = row;
    });
    connect(list2_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!rendering_) Forward([this, row] { ScopeForm_List2_Click(app_, row); });
    });
    connect(ok_, &QPushButton::clicked, this, [this] { Forward([this] { ScopeForm_OK_Click(app_); }); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Forward([this] { ScopeForm_Cancel_Click(app_); }); });
    connect(upload_, &QPushButton::clicked, this, [this] { Forward([this] { ScopeForm_Upload_Click(app_); }); });
}

void ScopeForm::Render() {
    const auto& m = app_.scopeForm;
    rendering_ = true;
    RenderList(list1_, m.List1, {});
    RenderList(list2_, m.List2, m.List2RowTooltips);
    SetColours(list1_, m.window.foreColour, m.window.backColour);
    SetColours(list2_, m.window.foreColour, m.window.backColour);
    RenderLabel(label1_, m.Label1);
    RenderLabel(scopeStatus_, m.ScopeStatus);
    RenderButton(ok_, m.OK);
    RenderButton(cancel_, m.Cancel);
    RenderButton(upload_, m.Upload);
    rendering_ = false;
    RenderWindow(this, m.window);
}

void ScopeForm::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!app_.state.ExitRequested && app_.scopeForm.window.visible) {
        ScopeForm_QueryUnload(app_);
        app_.scopeForm.window.visible = false;
    }
    afterEvent_();
}

}  // namespace nocta::ui
