// PLACEHOLDER: window shell until its controls are wired.
#pragma once

#include <QWidget>

#include <functional>

#include "app/app.h"
#include "ui/render.h"

namespace nocta::ui {

class DataEntry : public QWidget, public RenderedWindow {
    Q_OBJECT
public:
    // afterEvent re-renders every window once a forwarded event has run.
    DataEntry(App& app, std::function<void()> afterEvent, QWidget* parent = nullptr);
    void Render() override;

private:
    App& app_;
    std::function<void()> afterEvent_;
};

}  // namespace nocta::ui
