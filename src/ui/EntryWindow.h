// The object-entry window: latitude, longitude or object position. Renders
// app.entryWindow and forwards its events; the behaviour is in catalog/data_entry.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <functional>

#include "state/app.h"
#include "ui/render.h"

namespace nocta::ui {

class EntryWindow : public QWidget, public RenderedWindow {
    Q_OBJECT
public:
    // afterEvent re-renders every window once a forwarded event has run.
    EntryWindow(App& app, std::function<void()> afterEvent, QWidget* parent = nullptr);
    void Render() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Forward(const std::function<void()>& handler) { ForwardEvent(app_, afterEvent_, handler); }

    App& app_;
    std::function<void()> afterEvent_;
    QRadioButton *firstOption_, *secondOption_, *thirdOption_;
    QLabel *firstFieldLabel_, *secondFieldLabel_, *progressLabel_;
    QLineEdit *firstField_, *secondField_;
    QPushButton* ok_;
};

}  // namespace nocta::ui
