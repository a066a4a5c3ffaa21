#include "ui/CatalogSelect.h"

#include <QCloseEvent>
#include <QGridLayout>

#include "catalog/catalog_select.h"

namespace nocta::ui {

CatalogSelect::CatalogSelect(App& app, std::function<void()> afterEvent, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), afterEvent_(std::move(afterEvent)) {
    setObjectName("CatalogSelect");
    defaultCat_ = new QPushButton(this);
    defaultCat_->setObjectName("DefaultCat");
    newCatalog_ = new QPushButton(this);
    newCatalog_->setObjectName("NewCatalog");
    folder_ = new QLabel(this);
    folder_->setObjectName("Folder");
    folder_->setTextFormat(Qt::PlainText);
    dir1_ = new QListWidget(this);
    dir1_->setObjectName("Dir1");
    file1_ = new QListWidget(this);
    file1_->setObjectName("File1");

    auto* grid = new QGridLayout(this);
    grid->addWidget(folder_, 0, 0, 1, 2);
    grid->addWidget(dir1_, 1, 0);
    grid->addWidget(file1_, 1, 1);
    grid->addWidget(defaultCat_, 2, 0);
    grid->addWidget(newCatalog_, 2, 1);
    resize(560, 380);

    connect(dir1_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        int row = dir1_->row(item);
        Forward([this, row] { CatalogSelect_Dir1_DblClick(app_, row); });
    });
    connect(file1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (rendering_) return;
        int row = file1_->row(item);
        Forward([this, row] { CatalogSelect_File1_Click(app_, row); });
    });
    connect(defaultCat_, &QPushButton::clicked, this, [this] { Forward([this] { CatalogSelect_DefaultCat_Click(app_); }); });
    connect(newCatalog_, &QPushButton::clicked, this, [this] { Forward([this] { CatalogSelect_NewCatalog_Click(app_); }); });
}

void CatalogSelect::Render() {
    const auto& m = app_.catalogSelect;
    rendering_ = true;
    RenderButton(defaultCat_, m.DefaultCat);
    RenderButton(newCatalog_, m.NewCatalog);
    folder_->setText(QString::fromStdString(m.folder));
    SetColours(folder_, m.window.foreColour, m.window.backColour);
    RenderList(dir1_, m.Dir1, {}, TextEncoding::Utf8);
    SetColours(dir1_, m.window.foreColour, m.window.backColour);
    RenderList(file1_, m.File1, {}, TextEncoding::Utf8);
    SetColours(file1_, m.window.foreColour, m.window.backColour);
    rendering_ = false;
    RenderWindow(this, m.window);
}

void CatalogSelect::closeEvent(QCloseEvent* event) {
    event->accept();
    app_.catalogSelect.window.visible = false;
    afterEvent_();
}

}  // namespace nocta::ui
