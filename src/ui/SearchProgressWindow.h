// The search progress window: progress of a catalog scan and its Cancel button.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "state/app.h"
#include "ui/render.h"

namespace nocta::ui {

class SearchProgressWindow : public QWidget, public RenderedWindow {
    Q_OBJECT
public:
    // afterEvent re-renders every window once a forwarded event has run.
    SearchProgressWindow(App& app, std::function<void()> afterEvent, QWidget* parent = nullptr);
    void Render() override;

protected:
    // Closing the window during a scan cancels it.
    void closeEvent(QCloseEvent* event) override;
    // The follow timer runs only while the window shows: a hidden window costs nothing.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Escape is the Cancel button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    App& app_;
    std::function<void()> afterEvent_;
    QLabel* progress_;
    QPushButton* cancel_;
    // A scan runs inside one event handler and only lets events run now and
    // then: this timer brings the window up to date during those moments.
    QTimer follow_;
};

}  // namespace nocta::ui
