#include "ui/FileSelect.h"

#include <QCloseEvent>
#include <QGridLayout>

#include "files/file_select.h"
#include "telescope/gps.h"
#include "telescope/location_exchange.h"

namespace nocta::ui {

FileSelect::FileSelect(App& app, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), afterEvent_(std::move(afterEvent)) {
    setObjectName("FileSelect");
    file1_ = new QListWidget(this);
    file1_->setObjectName("File1");
    command1_ = new QPushButton(this);
    command1_->setObjectName("Command1");
    command1_->setDefault(true);
    command2_ = new QPushButton(this);
    command2_->setObjectName("Command2");
    gpsLoad_ = new QPushButton(this);
    gpsLoad_->setObjectName("GPSload");
    scopeGps_ = new QPushButton(this);
    scopeGps_->setObjectName("ScopeGPS");
    check1_ = new QCheckBox(this);
    check1_->setObjectName("Check1");
    gpsStatus_ = new QLabel(this);
    gpsStatus_->setObjectName("GPSstatus");
    gpsStatus_->setTextFormat(Qt::PlainText);
    gpsStatus_->setWordWrap(true);
    gpsStatus_->setMinimumHeight(gpsStatus_->fontMetrics().height() * 3);

    auto* grid = new QGridLayout(this);
    grid->addWidget(file1_, 0, 0, 4, 1);
    grid->addWidget(command1_, 0, 1);
    grid->addWidget(command2_, 1, 1);
    grid->addWidget(gpsLoad_, 4, 0);
    grid->addWidget(scopeGps_, 5, 0);
    grid->addWidget(check1_, 6, 0, 1, 2);
    grid->addWidget(gpsStatus_, 7, 0, 1, 2);
    resize(460, 360);

    connect(file1_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!rendering_) app_.fileSelect.File1.selected = row;
    });
    connect(file1_, &QListWidget::itemDoubleClicked, this, [this] { Forward(&FileSelect_Command1_Click); });
    connect(command1_, &QPushButton::clicked, this, [this] { Forward(&FileSelect_Command1_Click); });
    connect(command2_, &QPushButton::clicked, this, [this] { Forward(&FileSelect_Command2_Click); });
    connect(gpsLoad_, &QPushButton::clicked, this, [this] { Forward(&GPSload_Click); });
    connect(scopeGps_, &QPushButton::clicked, this, [this] { Forward(&ScopeGPS_Click); });
    connect(check1_, &QCheckBox::clicked, this, [this](bool checked) {
        if (app_.state.ExitRequested) return;
        Check1_Click(app_, checked);
        afterEvent_();
    });
}

void FileSelect::Render() {
    const auto& m = app_.fileSelect;
    rendering_ = true;
    QStringList items;
    for (const auto& name : m.File1.items) items << QString::fromStdString(name);
    QStringList shown;
    for (int i = 0; i < file1_->count(); ++i) shown << file1_->item(i)->text();
    if (shown != items) {
        file1_->clear();
        file1_->addItems(items);
    }
    if (file1_->currentRow() != m.File1.selected) file1_->setCurrentRow(m.File1.selected);
    file1_->setToolTip(QString::fromStdString(m.File1.tooltip));
    file1_->setEnabled(m.File1.enabled);
    SetColours(file1_, m.window.foreColour, m.window.backColour);
    RenderButton(command1_, m.Command1);
    RenderButton(command2_, m.Command2);
    RenderButton(gpsLoad_, m.GPSload);
    RenderButton(scopeGps_, m.ScopeGPS);
    check1_->setText(QString::fromStdString(m.Check1.control.caption));
    check1_->setToolTip(QString::fromStdString(m.Check1.control.tooltip));
    check1_->setChecked(m.Check1.checked);
    check1_->setVisible(m.Check1.control.visible);
    check1_->setEnabled(m.Check1.control.enabled);
    SetColours(check1_, m.Check1.control.foreColour, m.Check1.control.backColour);
    RenderLabel(gpsStatus_, m.GPSstatus);
    rendering_ = false;
    RenderWindow(this, m.window);
}

void FileSelect::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!app_.state.ExitRequested) FileSelect_Form_QueryUnload(app_);
    afterEvent_();
}

}  // namespace nocta::ui
