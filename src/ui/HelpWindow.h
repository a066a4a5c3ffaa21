// The help window: topic list and text, the HTML pages of files.appDir, the
// documentation address. Renders app.helpWindow; the behaviour is in desktop/help_form.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QWidget>

#include <functional>

#include "state/app.h"
#include "ui/SecondaryWindow.h"
#include "ui/render.h"

namespace nocta::ui {

class HelpWindow : public SecondaryWindow {
    Q_OBJECT
public:
    HelpWindow(App& app, std::function<void()> afterEvent, QWidget* parent = nullptr);
    void Render() override;

protected:
    void OnClosed() override;

private:
    QListWidget* topicList_;
    QPlainTextEdit* topicText_;
    ClickLabel *documentationLink_, *documentationHeading_;
    QLabel* onlineNote_;
    QListWidget* pageList_;
};

}  // namespace nocta::ui
