// The telescope window: telescope rows, port rows, the INDI mount's server and
// device, OK, Cancel and Upload.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include "state/app.h"
#include "ui/SecondaryWindow.h"
#include "ui/render.h"

namespace nocta::ui {

class TelescopeWindow : public SecondaryWindow {
    Q_OBJECT
public:
    TelescopeWindow(App& app, std::function<void()> afterEvent, QWidget* parent = nullptr);
    void Render() override;

protected:
    void OnClosed() override;
    QAbstractButton* CancelButton() const override { return cancel_; }

private:
    QListWidget *telescopeList_, *portList_;
    QPushButton *ok_, *cancel_, *upload_;
    QLabel *instruction_, *status_, *indiServerLabel_, *indiDeviceLabel_;
    QLineEdit *indiServer_, *indiDevice_;
    bool rendering_ = false;
};

}  // namespace nocta::ui
