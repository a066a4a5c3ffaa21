#include "ui/CatalogWindow.h"

#include <QCloseEvent>
#include <QGridLayout>

#include "actions/catalog_window.h"
#include "state/catalog_window_model.h"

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
    contents_ = new QLabel(this);
    contents_->setObjectName("contents");
    contents_->setTextFormat(Qt::PlainText);
    contents_->setWordWrap(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(folder_, 0, 0, 1, 2);
    grid->addWidget(folderList_, 1, 0);
    grid->addWidget(fileList_, 1, 1);
    grid->addWidget(contents_, 2, 0, 1, 2);
    grid->addWidget(defaultCatalog_, 3, 0);
    grid->addWidget(newCatalog_, 3, 1);
    resize(620, 420);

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
    // Each file with its number of records; a row still stands for the file of that row.
    ListModel shown = m.fileList;
    for (std::size_t k = 0; k < shown.items.size() && k < m.fileCounts.size(); ++k)
        if (!m.fileCounts[k].empty()) shown.items[k] += "    " + m.fileCounts[k];
    RenderList(fileList_, shown, {}, TextEncoding::Utf8);
    SetColours(fileList_, m.window.foreColour, m.window.backColour);
    contents_->setText(QString::fromStdString(m.contents));
    contents_->setVisible(!m.contents.empty());
    SetColours(contents_, m.window.foreColour, m.window.backColour);
    rendering_ = false;
    RenderWindow(this, m.window);
}

void CatalogWindow::OnClosed() { app_.catalogWindow.window.visible = false; }

}  // namespace nocta::ui
