#include "ui/LoadWindow.h"

#include <QCloseEvent>
#include <QGridLayout>

#include "actions/gps.h"
#include "actions/load_window.h"
#include "actions/location_exchange.h"
#include "state/load_window_model.h"

namespace nocta::ui {

LoadWindow::LoadWindow(App& app, std::function<void()> afterEvent, QWidget* parent)
    : SecondaryWindow(app, std::move(afterEvent), "LoadWindow", parent) {
    homeFileList_ = MakeNamed<QListWidget>(this, "homeFileList");
    ok_ = MakeNamed<QPushButton>(this, "okButton");
    ok_->setDefault(true);
    cancel_ = MakeNamed<QPushButton>(this, "cancelButton");
    gpsLoad_ = MakeNamed<QPushButton>(this, "gpsLoadButton");
    scopeGps_ = MakeNamed<QPushButton>(this, "scopeLoadButton");
    loadTime_ = MakeNamed<QCheckBox>(this, "loadTimeCheck");
    gpsStatus_ = MakeStatusLabel(this, "gpsStatusLabel", 3);

    auto* grid = new QGridLayout(this);
    grid->addWidget(homeFileList_, 0, 0, 4, 1);
    grid->addWidget(ok_, 0, 1);
    grid->addWidget(cancel_, 1, 1);
    grid->addWidget(gpsLoad_, 4, 0);
    grid->addWidget(scopeGps_, 5, 0);
    grid->addWidget(loadTime_, 6, 0, 1, 2);
    grid->addWidget(gpsStatus_, 7, 0, 1, 2);
    resize(460, 360);

    connect(homeFileList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!rendering_) app_.loadWindow.homeFileList.selected = row;
    });
    connect(homeFileList_, &QListWidget::itemDoubleClicked, this, [this] { Forward(&OnLoadWindowOk); });
    connect(ok_, &QPushButton::clicked, this, [this] { Forward(&OnLoadWindowOk); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Forward(&OnLoadWindowCancel); });
    connect(gpsLoad_, &QPushButton::clicked, this, [this] { Forward(&OnLoadFromGps); });
    connect(scopeGps_, &QPushButton::clicked, this, [this] { Forward(&OnLoadFromScope); });
    connect(loadTime_, &QCheckBox::clicked, this, [this](bool checked) {
        if (app_.state.exitRequested) return;
        OnLoadTimeToggled(app_, checked);
        afterEvent_();
    });
}

void LoadWindow::Render() {
    const auto& m = app_.loadWindow;
    rendering_ = true;
    QStringList items;
    for (const auto& name : m.homeFileList.items) items << QString::fromStdString(name);
    QStringList shown;
    for (int i = 0; i < homeFileList_->count(); ++i) shown << homeFileList_->item(i)->text();
    if (shown != items) {
        homeFileList_->clear();
        homeFileList_->addItems(items);
    }
    if (homeFileList_->currentRow() != m.homeFileList.selected) homeFileList_->setCurrentRow(m.homeFileList.selected);
    homeFileList_->setToolTip(QString::fromStdString(m.homeFileList.tooltip));
    homeFileList_->setEnabled(m.homeFileList.enabled);
    SetColours(homeFileList_, m.window.foreColour, m.window.backColour);
    RenderButton(ok_, m.okButton);
    RenderButton(cancel_, m.cancelButton);
    RenderButton(gpsLoad_, m.gpsLoadButton);
    RenderButton(scopeGps_, m.scopeLoadButton);
    loadTime_->setText(QString::fromStdString(m.loadTimeCheck.control.caption));
    loadTime_->setToolTip(QString::fromStdString(m.loadTimeCheck.control.tooltip));
    loadTime_->setChecked(m.loadTimeCheck.checked);
    loadTime_->setVisible(m.loadTimeCheck.control.visible);
    loadTime_->setEnabled(m.loadTimeCheck.control.enabled);
    SetColours(loadTime_, m.loadTimeCheck.control.foreColour, m.loadTimeCheck.control.backColour);
    RenderLabel(gpsStatus_, m.gpsStatusLabel);
    rendering_ = false;
    RenderWindow(this, m.window);
}

void LoadWindow::OnClosed() {
    if (!app_.state.exitRequested) OnLoadWindowClose(app_);
}

}  // namespace nocta::ui
