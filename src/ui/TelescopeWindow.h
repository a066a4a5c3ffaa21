// The telescope window: telescope rows, port rows, OK, Cancel and Upload.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include "state/app.h"
#include "ui/render.h"

namespace nocta::ui {

class TelescopeWindow : public QWidget, public RenderedWindow {
    Q_OBJECT
public:
    // afterEvent re-renders every window once a forwarded event has run.
    TelescopeWindow(App& app, std::function<void()> afterEvent, QWidget* parent = nullptr);
    void Render() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Forward(const std::function<void()>& handler) { ForwardEvent(app_, afterEvent_, handler); }

    App& app_;
    std::function<void()> afterEvent_;
    QListWidget *telescopeList_, *portList_;
    QPushButton *ok_, *cancel_, *upload_;
    QLabel *instruction_, *status_;
    bool rendering_ = false;
};

}  // namespace nocta::ui
