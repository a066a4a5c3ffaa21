// The Load window: home files of files.appDir, and the GPS and telescope downloads.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include "state/app.h"
#include "ui/SecondaryWindow.h"
#include "ui/render.h"

namespace nocta::ui {

class LoadWindow : public SecondaryWindow {
    Q_OBJECT
public:
    LoadWindow(App& app, std::function<void()> afterEvent, QWidget* parent = nullptr);
    void Render() override;

protected:
    void OnClosed() override;
    QAbstractButton* CancelButton() const override { return cancel_; }

private:
    QListWidget* homeFileList_;
    QPushButton *ok_, *cancel_, *gpsLoad_, *scopeGps_;
    QCheckBox* loadTime_;
    QLabel* gpsStatus_;
    bool rendering_ = false;
};

}  // namespace nocta::ui
