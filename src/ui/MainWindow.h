// The main window: lays out the controls, renders app.mainWindow, forwards events.
#pragma once

#include <QCheckBox>
#include <QKeySequence>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <QWidget>
#include <functional>
#include <string>

#include <utility>
#include <vector>

#include "state/app.h"
#include "ui/render.h"

namespace nocta::ui {

class MainWindow : public QWidget, public RenderedWindow {
    Q_OBJECT
public:
    MainWindow(App& app, QTimer& refreshTimer, QWidget* parent = nullptr);
    void Render() override;
    // Renders every window of the program.
    void RenderAll();
    // RenderAll, then ends the event loop when the core asked for the end.
    void AfterEvent();
    // The secondary windows built so far (each is built the first time its model shows it).
    const std::vector<RenderedWindow*>& SecondaryWindows() const { return secondary_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* AddButton(ControlModel& model, void (*handler)(App&));
    // The buttons' models and the keys that stand for them.
    std::vector<std::pair<QAbstractButton*, const ControlModel*>> ButtonModels() const;
    // A label of this window (a ClickLabel, or a SteadyLabel for a one-line value), large = bold and larger.
    template <typename Label>
    Label* AddLabel(ControlModel& model, const char* objectName, bool large = false);
    void Forward(void (*handler)(App&));
    void BuildLayout();

    App& app_;
    // A control, its model and what it showed last.
    template <typename Widget>
    struct Control {
        Widget* widget;
        const ControlModel* model;
        ShownModel shown;
    };
    std::vector<Control<QLabel>> labels_;
    std::vector<Control<QAbstractButton>> buttons_;
    std::vector<RenderedWindow*> secondary_;
    // A button's tooltip with its key named, and the model's tooltip it was made from.
    struct KeyedTooltip {
        const ControlModel* model;
        QKeySequence key;
        std::string from;
        QString shown;
    };
    std::vector<KeyedTooltip> keyedTooltips_;
    // A secondary window not built yet: its model, and how to build it.
    struct LazyWindow {
        const WindowModel* model;
        std::function<RenderedWindow*()> build;
    };
    std::vector<LazyWindow> unbuilt_;
    QListWidget* solarSystemList_ = nullptr;
    QCheckBox* nightVision_ = nullptr;
    QCheckBox* precisePositions_ = nullptr;
    bool closing_ = false;
    // Fonts as laid out at the designed size, and the factor now applied.
    std::vector<std::pair<QWidget*, double>> baseFonts_;
    double fontScale_ = 1;
};

}  // namespace nocta::ui
