// What every window besides the main one shares: a top-level widget named for
// tests and style sheets, the program it renders, and the way its events reach
// the actions (skipped while the program ends, then every window renders).
#pragma once

#include <QWidget>

#include <functional>

#include "state/app.h"
#include "ui/render.h"

class QAbstractButton;
class QCloseEvent;
class QKeyEvent;

namespace nocta::ui {

// Escape in a window: its Cancel button when it has one (and only while that can be clicked),
// otherwise the window closes.
void ClickOrClose(QWidget* window, QAbstractButton* cancel);

class SecondaryWindow : public QWidget, public RenderedWindow {
    Q_OBJECT
public:
    // afterEvent re-renders every window once a forwarded event has run.
    SecondaryWindow(App& app, std::function<void()> afterEvent, const char* objectName, QWidget* parent);

protected:
    void Forward(const std::function<void()>& handler) { ForwardEvent(app_, afterEvent_, handler); }
    void Forward(void (*handler)(App&)) {
        Forward([this, handler] { handler(app_); });
    }

    // What the window's action does when the user closes it; the close is
    // always accepted and every window renders afterwards.
    virtual void OnClosed() = 0;
    void closeEvent(QCloseEvent* event) override;
    // The button Escape stands for; none: Escape closes the window as its close box does.
    virtual QAbstractButton* CancelButton() const { return nullptr; }
    void keyPressEvent(QKeyEvent* event) override;

    App& app_;
    std::function<void()> afterEvent_;
};

}  // namespace nocta::ui
