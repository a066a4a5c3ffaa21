#include "ui/CatalogWindow.h"

#include <QCloseEvent>
#include <QGridLayout>

#include "actions/catalog_window.h"

namespace nocta::ui {

CatalogWindow::CatalogWindow(App& app, std::function<void()> afterEvent, QWidget* parent)
    : SecondaryWindow(app, std::move(afterEvent), "CatalogWindow", parent) {
    defaultCatalog_ = new QPushButton(this);
    defaultCatalog_->setObjectName("defaultCatalogButton");
    newCatalog_ = new QPushButton(this);
    newCatalog_->setObjectName("newCatalogButton");
    folder_ = new QLabel(this);
    folder_->setObjectName("folder");
    folder_->setTextFormat(Qt::PlainText);
    folderList_ = new QListWidget(this);
    folderList_->setObjectName("folderList");
    fileList_ = new QListWidget(this);
    fileList_->setObjectName("fileList");

    auto* grid = new QGridLayout(this);
    grid->addWidget(folder_, 0, 0, 1, 2);
    grid->addWidget(folderList_, 1, 0);
    grid->addWidget(fileList_, 1, 1);
    grid->addWidget(defaultCatalog_, 2, 0);
    grid->addWidget(newCatalog_, 2, 1);
    resize(560, 380);

    connect(folderList_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        int row = folderList_->row(item);
        Forward([this, row] { OnCatalogFolderOpened(app_, row); });
    });
    connect(fileList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (rendering_) return;
        int row = fileList_->row(item);
        Forward([this, row] { OnCatalogFileChosen(app_, row); });
    });
    connect(defaultCatalog_, &QPushButton::clicked, this, [this] { Forward([this] { OnDefaultCatalog(app_); }); });
    connect(newCatalog_, &QPushButton::clicked, this, [this] { Forward([this] { OnNewCatalog(app_); }); });
}

void CatalogWindow::Render() {
    const auto& m = app_.catalogWindow;
    rendering_ = true;
    RenderButton(defaultCatalog_, m.defaultCatalogButton);
    RenderButton(newCatalog_, m.newCatalogButton);
    folder_->setText(QString::fromStdString(m.folder));
    SetColours(folder_, m.window.foreColour, m.window.backColour);
    RenderList(folderList_, m.folderList, {}, TextEncoding::Utf8);
    SetColours(folderList_, m.window.foreColour, m.window.backColour);
    RenderList(fileList_, m.fileList, {}, TextEncoding::Utf8);
    SetColours(fileList_, m.window.foreColour, m.window.backColour);
    rendering_ = false;
    RenderWindow(this, m.window);
}

void CatalogWindow::OnClosed() { app_.catalogWindow.window.visible = false; }

}  // namespace nocta::ui
