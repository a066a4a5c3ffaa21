// The Load window: home files of files.appDir, and the GPS and telescope downloads.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include "state/app.h"
#include "ui/render.h"

namespace nocta::ui {

class LoadWindow : public QWidget, public RenderedWindow {
    Q_OBJECT
public:
    // afterEvent re-renders every window once a forwarded event has run.
    LoadWindow(App& app, std::function<void()> afterEvent, QWidget* parent = nullptr);
    void Render() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Forward(void (*handler)(App&)) { ForwardEvent(app_, afterEvent_, [this, handler] { handler(app_); }); }

    App& app_;
    std::function<void()> afterEvent_;
    QListWidget* homeFileList_;
    QPushButton *ok_, *cancel_, *gpsLoad_, *scopeGps_;
    QCheckBox* loadTime_;
    QLabel* gpsStatus_;
    bool rendering_ = false;
};

}  // namespace nocta::ui
