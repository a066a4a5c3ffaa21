// The Select Catalog window: folder and file lists, default and new catalog.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include "state/app.h"
#include "ui/render.h"

namespace nocta::ui {

class CatalogWindow : public QWidget, public RenderedWindow {
    Q_OBJECT
public:
    // afterEvent re-renders every window once a forwarded event has run.
    CatalogWindow(App& app, std::function<void()> afterEvent, QWidget* parent = nullptr);
    void Render() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Forward(const std::function<void()>& handler) { ForwardEvent(app_, afterEvent_, handler); }

    App& app_;
    std::function<void()> afterEvent_;
    QPushButton *defaultCatalog_, *newCatalog_;
    QLabel* folder_;
    QListWidget *folderList_, *fileList_;
    bool rendering_ = false;
};

}  // namespace nocta::ui
