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
#include "ui/SecondaryWindow.h"
#include "ui/render.h"

namespace nocta::ui {

class EntryWindow : public SecondaryWindow {
    Q_OBJECT
public:
    EntryWindow(App& app, std::function<void()> afterEvent, QWidget* parent = nullptr);
    void Render() override;

protected:
    void OnClosed() override;
    QAbstractButton* CancelButton() const override { return cancel_; }

private:
    QRadioButton *firstOption_, *secondOption_, *thirdOption_, *chartOption_;
    QLabel *firstFieldLabel_, *secondFieldLabel_, *progressLabel_;
    QLineEdit *firstField_, *secondField_;
    QPushButton *ok_, *cancel_;
};

}  // namespace nocta::ui
