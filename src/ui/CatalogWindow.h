// The Select Catalog window: folder and file lists, default and new catalog.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include "state/app.h"
#include "ui/SecondaryWindow.h"
#include "ui/render.h"

namespace nocta::ui {

class CatalogWindow : public SecondaryWindow {
    Q_OBJECT
public:
    CatalogWindow(App& app, std::function<void()> afterEvent, QWidget* parent = nullptr);
    void Render() override;

protected:
    void OnClosed() override;

private:
    QPushButton *defaultCatalog_, *newCatalog_;
    QLabel *folder_, *contents_;
    QListWidget *folderList_, *fileList_;
    bool rendering_ = false;
};

}  // namespace nocta::ui
