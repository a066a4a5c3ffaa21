// The help window: topic list and text, the HTML pages of files.appDir, the
// documentation address. Renders app.helpWindow; the behaviour is in desktop/help_form.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QWidget>

#include <functional>

#include "state/app.h"
#include "ui/render.h"

namespace nocta::ui {

class HelpWindow : public QWidget, public RenderedWindow {
    Q_OBJECT
public:
    // afterEvent re-renders every window once a forwarded event has run.
    HelpWindow(App& app, std::function<void()> afterEvent, QWidget* parent = nullptr);
    void Render() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Forward(const std::function<void()>& handler) { ForwardEvent(app_, afterEvent_, handler); }

    App& app_;
    std::function<void()> afterEvent_;
    QListWidget* topicList_;
    QPlainTextEdit* topicText_;
    ClickLabel *documentationLink_, *documentationHeading_;
    QLabel* onlineNote_;
    QListWidget* pageList_;
};

}  // namespace nocta::ui
