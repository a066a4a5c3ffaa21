#include "ui/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "actions/best_of.h"
#include "actions/catalog_window.h"
#include "actions/clock_actions.h"
#include "actions/entry_window.h"
#include "actions/goto.h"
#include "actions/help_window.h"
#include "actions/home_file.h"
#include "actions/main_window_actions.h"
#include "actions/night_vision.h"
#include "actions/observing_log.h"
#include "actions/precise_setting.h"
#include "actions/search.h"
#include "actions/sky_chart.h"
#include "actions/solar_system_list.h"
#include "actions/telescope_window.h"
#include "app/startup.h"
#include "state/appearance.h"
#include "state/catalog_window_model.h"
#include "state/clock.h"
#include "state/entry_window_model.h"
#include "state/help_window_model.h"
#include "state/load_window_model.h"
#include "state/main_window_model.h"
#include "state/precise_positions.h"
#include "state/search_progress_window_model.h"
#include "state/solar_system.h"
#include "state/telescope_window_model.h"
#include "ui/CatalogWindow.h"
#include "ui/EntryWindow.h"
#include "ui/HelpWindow.h"
#include "ui/LoadWindow.h"
#include "ui/SearchProgressWindow.h"
#include "ui/TelescopeWindow.h"
#include "ui/font_scale.h"
#include "ui/shortcuts.h"

namespace nocta::ui {

namespace {

// Where a steady label sits in its cell: left, as its text was, and the cell still stretches.
constexpr Qt::Alignment kSteadyCell = Qt::AlignLeft | Qt::AlignVCenter;

QFrame* Group(const QString& name) {
    auto* frame = new QFrame;
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

}  // namespace

MainWindow::MainWindow(App& app, QTimer& refreshTimer, QWidget* parent) : QWidget(parent), app_(app) {
    setObjectName("MainWindow");
    // The designed size, or the screen's free area on a smaller screen (the layout still fits
    // down to about 774 x 518).
    const QRect free = FreeScreenArea(this);
    const QSize designed(kDesignedWidth, kDesignedHeight);
    const QSize fitted = free.isEmpty() ? designed : designed.boundedTo(free.size());
    if (fitted == designed)
        resize(designed);
    else
        setGeometry(QRect(free.topLeft(), fitted));
    // The native window first: secondary windows shown before the main window
    // (the telescope window of a first start) then stay in front of it.
    winId();
    BuildLayout();
    auto after = [this] { AfterEvent(); };
    // Secondary windows are built the first time they show: a start pays only for the main window.
    auto addWindow = [this, after](const WindowModel& model, auto make) {
        unbuilt_.push_back({&model, [this, after, make]() -> RenderedWindow* { return make(after); }});
    };
    addWindow(app_.loadWindow.window, [this](auto done) { return new LoadWindow(app_, done, this); });
    addWindow(app_.helpWindow.window, [this](auto done) { return new HelpWindow(app_, done, this); });
    addWindow(app_.catalogWindow.window, [this](auto done) { return new CatalogWindow(app_, done, this); });
    addWindow(app_.searchProgressWindow.window,
              [this](auto done) { return new SearchProgressWindow(app_, done, this); });
    addWindow(app_.entryWindow.window, [this](auto done) { return new EntryWindow(app_, done, this); });
    addWindow(app_.telescopeWindow.window, [this](auto done) { return new TelescopeWindow(app_, done, this); });
    connect(&refreshTimer, &QTimer::timeout, this, [this] { Forward(&OnRefreshTick); });
    std::vector<ButtonKey> keys = MainWindowKeys(app_.mainWindow);
    InstallMainWindowKeys(this, ButtonModels(), keys);
    for (const ButtonKey& key : keys) keyedTooltips_.push_back({key.button, key.key, "", TooltipWithKey("", key.key)});
}

std::vector<std::pair<QAbstractButton*, const ControlModel*>> MainWindow::ButtonModels() const {
    std::vector<std::pair<QAbstractButton*, const ControlModel*>> out;
    for (const auto& button : buttons_) out.emplace_back(button.widget, button.model);
    return out;
}

template <typename Label>
Label* MainWindow::AddLabel(ControlModel& model, const char* objectName, bool large) {
    auto* label = new Label(this);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    if (large) {
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * 1.35);
        font.setBold(true);
        label->setFont(font);
    }
    label->setMargin(2);
    labels_.push_back({label, &model, {}});
    return label;
}

QPushButton* MainWindow::AddButton(ControlModel& model, void (*handler)(App&)) {
    auto* button = new QPushButton(QString::fromStdString(model.caption), this);
    buttons_.push_back({button, &model, {}});
    if (handler) connect(button, &QPushButton::clicked, this, [this, handler] { Forward(handler); });
    return button;
}

void MainWindow::Forward(void (*handler)(App&)) {
    if (app_.state.exitRequested) return;
    handler(app_);
    AfterEvent();
}

void MainWindow::BuildLayout() {
    auto& f = app_.mainWindow;
    auto* root = new QVBoxLayout(this);
    root->setSpacing(6);

    // Title row.
    auto* title = new QHBoxLayout;
    auto* label1 = AddLabel<ClickLabel>(f.title, "title", true);
    connect(label1, &ClickLabel::Clicked, this, [this] { Forward(&OnTitleClicked); });
    title->addWidget(label1, 1);
    nightVision_ = new QCheckBox(this);
    nightVision_->setObjectName("nightVision");
    connect(nightVision_, &QCheckBox::clicked, this, [this] { Forward(&OnNightVisionToggled); });
    title->addWidget(nightVision_);
    title->addWidget(AddButton(f.helpButton, &OnHelp));
    root->addLayout(title);
    auto* general = AddLabel<ClickLabel>(f.generalNote, "generalNote");
    general->setWordWrap(true);
    // The mode's check box at the end of the note's row: the rows above and below keep their places.
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(general, 1);
    precisePositions_ = new QCheckBox(this);
    precisePositions_->setObjectName("precisePositions");
    connect(precisePositions_, &QCheckBox::clicked, this, [this] { Forward(&OnPrecisePositionsToggled); });
    // No taller than the note's empty line, so the panels below stay where they were.
    precisePositions_->setMaximumHeight(general->sizeHint().height());
    noteRow->addWidget(precisePositions_, 0, Qt::AlignRight | Qt::AlignTop);
    root->addLayout(noteRow);

    auto* middle = new QGridLayout;
    root->addLayout(middle, 1);

    // Place and time.
    auto* placeFrame = Group("PlaceAndTime");
    auto* place = new QGridLayout(placeFrame);
    place->addWidget(AddLabel<SteadyLabel>(f.latitudeLabel, "latitudeLabel", true), 0, 0, 1, 2, kSteadyCell);
    place->addWidget(AddButton(f.latitudeButton, &OnLatitude), 0, 2);
    place->addWidget(AddLabel<SteadyLabel>(f.longitudeLabel, "longitudeLabel", true), 1, 0, 1, 2, kSteadyCell);
    place->addWidget(AddButton(f.longitudeButton, &OnLongitude), 1, 2);
    place->addWidget(AddLabel<SteadyLabel>(f.dateLabel, "dateLabel", true), 2, 0, kSteadyCell);
    place->addWidget(AddButton(f.dateButton, &OnDate), 2, 2);
    place->addWidget(AddLabel<SteadyLabel>(f.timeLabel, "timeLabel", true), 3, 0, 1, 2, kSteadyCell);
    place->addWidget(AddButton(f.timeButton, &OnTime), 3, 2);
    place->addWidget(AddLabel<SteadyLabel>(f.universalTimeLabel, "universalTimeLabel", true), 4, 0, 1, 2, kSteadyCell);
    place->addWidget(AddLabel<SteadyLabel>(f.siderealTimeLabel, "siderealTimeLabel", true), 5, 0, 1, 2, kSteadyCell);
    place->addWidget(AddButton(f.realTimeButton, &OnBackToRealTime), 5, 2);
    place->setColumnStretch(1, 1);
    // Rows close up on a small screen (960 x 540 at scale factor 2 holds the window with its frame).
    place->setVerticalSpacing(3);
    middle->addWidget(placeFrame, 0, 0);

    // Telescope and location file.
    auto* scopeFrame = Group("Telescope");
    auto* scope = new QGridLayout(scopeFrame);
    scope->addWidget(AddLabel<SteadyLabel>(f.scopeTypeLabel, "scopeTypeLabel"), 0, 0, 1, 3, kSteadyCell);
    scope->addWidget(AddButton(f.scopeButton, &OnScope), 1, 0);
    scope->addWidget(AddButton(f.goToButton, &OnGoTo), 1, 1);
    scope->addWidget(AddButton(f.skyChartButton, &OnSkyChart), 1, 2);
    scope->addWidget(AddLabel<ClickLabel>(f.locationHeading, "locationHeading"), 2, 0, 1, 3);
    scope->addWidget(AddButton(f.loadButton, &OnLoadHome), 3, 0);
    scope->addWidget(AddButton(f.saveButton, &OnSaveHome), 3, 1);
    scope->setRowStretch(4, 1);
    middle->addWidget(scopeFrame, 0, 1);

    // Current object.
    auto* objectFrame = Group("CurrentObject");
    auto* object = new QGridLayout(objectFrame);
    auto* name1 = AddLabel<SteadyLabel>(f.name1Label, "name1Label", true);
    connect(name1, &ClickLabel::DoubleClicked, this, [this] { Forward(&OnName1DoubleClicked); });
    object->addWidget(name1, 0, 0, kSteadyCell);
    auto* name2 = AddLabel<SteadyLabel>(f.name2Label, "name2Label");
    connect(name2, &ClickLabel::DoubleClicked, this, [this] { Forward(&OnName2DoubleClicked); });
    object->addWidget(name2, 0, 1, kSteadyCell);
    auto* name3 = AddLabel<SteadyLabel>(f.name3Label, "name3Label");
    connect(name3, &ClickLabel::DoubleClicked, this, [this] { Forward(&OnName3DoubleClicked); });
    object->addWidget(name3, 1, 0, kSteadyCell);
    auto* name4 = AddLabel<SteadyLabel>(f.name4Label, "name4Label");
    connect(name4, &ClickLabel::DoubleClicked, this, [this] { Forward(&OnName4DoubleClicked); });
    object->addWidget(name4, 1, 1, kSteadyCell);
    auto* name5 = AddLabel<SteadyLabel>(f.name5Label, "name5Label");
    connect(name5, &ClickLabel::DoubleClicked, this, [this] { Forward(&OnName5DoubleClicked); });
    object->addWidget(name5, 2, 0, kSteadyCell);
    object->addWidget(AddLabel<SteadyLabel>(f.magnitudeLabel, "magnitudeLabel"), 2, 1, kSteadyCell);
    object->addWidget(AddLabel<SteadyLabel>(f.rightAscensionLabel, "rightAscensionLabel", true), 3, 0, kSteadyCell);
    object->addWidget(AddLabel<SteadyLabel>(f.declinationLabel, "declinationLabel", true), 3, 1, kSteadyCell);
    object->addWidget(AddLabel<SteadyLabel>(f.altitudeLabel, "altitudeLabel", true), 4, 0, kSteadyCell);
    object->addWidget(AddLabel<SteadyLabel>(f.azimuthLabel, "azimuthLabel", true), 4, 1, kSteadyCell);
    object->addWidget(AddLabel<SteadyLabel>(f.riseLabel, "riseLabel"), 5, 0, 1, 2, kSteadyCell);
    object->addWidget(AddLabel<SteadyLabel>(f.transitLabel, "transitLabel"), 6, 0, 1, 2, kSteadyCell);
    object->addWidget(AddLabel<SteadyLabel>(f.setLabel, "setLabel"), 7, 0, 1, 2, kSteadyCell);
    auto* objectButtons = new QHBoxLayout;
    objectButtons->addWidget(AddButton(f.observingLogButton, &OnObservingLog));
    objectButtons->addWidget(AddButton(f.objectButton, &OnObject));
    objectButtons->addWidget(AddButton(f.addObjectButton, &OnAddObject));
    objectButtons->addStretch(1);
    object->addLayout(objectButtons, 8, 0, 1, 2);
    object->setVerticalSpacing(3);
    object->setColumnStretch(0, 1);
    object->setColumnStretch(1, 1);
    middle->addWidget(objectFrame, 1, 0);

    // Catalog search.
    auto* searchFrame = Group("CatalogSearch");
    auto* search = new QGridLayout(searchFrame);
    search->addWidget(AddLabel<ClickLabel>(f.catalogSearchHeading, "catalogSearchHeading"), 0, 0, 1, 2);
    auto* catalog = AddLabel<SteadyLabel>(f.catalogLabel, "catalogLabel");
    connect(catalog, &ClickLabel::DoubleClicked, this, [this] { Forward(&OnCatalogNameDoubleClicked); });
    search->addWidget(catalog, 1, 0, kSteadyCell);
    search->addWidget(AddButton(f.catalogButton, &OnCatalog), 1, 1);
    search->addWidget(AddButton(f.simpleSearchButton, &OnSimpleSearch), 2, 0, 1, 2);
    search->addWidget(AddButton(f.detailedSearchButton, &OnDetailedSearch), 3, 0, 1, 2);
    search->addWidget(AddButton(f.nextMatchButton, &OnNextMatch), 4, 0);
    search->addWidget(AddButton(f.previousMatchButton, &OnPreviousMatch), 4, 1);
    search->addWidget(AddButton(f.saveMatchesButton, &OnSaveMatches), 5, 0);
    search->addWidget(AddButton(f.bestOfTheSkyButton, &OnBestOfTheSky), 5, 1);
    solarSystemList_ = new QListWidget(this);
    solarSystemList_->setObjectName("solarSystemList");
    connect(solarSystemList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (app_.state.exitRequested) return;
        OnBodyChosen(app_, static_cast<Body>(solarSystemList_->row(item)));
        AfterEvent();
    });
    search->addWidget(solarSystemList_, 6, 0, 1, 2);
    middle->addWidget(searchFrame, 1, 1);
    middle->setColumnStretch(0, 3);
    middle->setColumnStretch(1, 2);
}

void MainWindow::Render() {
    auto& f = app_.mainWindow;
    // Hidden and staying hidden (a script run, the messages of a first start): nothing of it is
    // seen, so its controls wait; the render that opens it brings every one up to date.
    if (!f.visible && isHidden()) return;
    QString title = QString::fromStdString(f.caption);
    if (windowTitle() != title) setWindowTitle(title);
    SetColours(this, f.foreColour, f.backColour);
    const qint64 paletteKey = QApplication::palette().cacheKey();
    for (auto& [label, model, shown] : labels_) {
        ControlModel look = *model;
        // Labels sit on the window's background unless the model says otherwise.
        if (model != &f.catalogSearchHeading && model != &f.locationHeading && model != &f.generalNote)
            look.backColour = f.backColour;
        if (shown.Update(look, paletteKey)) RenderLabel(label, look);
    }
    for (auto& [button, model, shown] : buttons_) {
        if (!shown.Update(*model, paletteKey)) continue;
        auto keyed = std::find_if(keyedTooltips_.begin(), keyedTooltips_.end(),
                                  [model = model](const KeyedTooltip& k) { return k.model == model; });
        if (keyed == keyedTooltips_.end()) {
            RenderButton(button, *model);
            continue;
        }
        // Naming the key costs more than the rest of a refresh: only when the tooltip changes.
        if (keyed->from != model->tooltip) {
            keyed->from = model->tooltip;
            keyed->shown = TooltipWithKey(model->tooltip, keyed->key);
        }
        RenderButton(button, *model, keyed->shown);
    }
    QString nightCaption = QString::fromStdString(f.nightVision.control.caption);
    if (nightVision_->text() != nightCaption) nightVision_->setText(nightCaption);
    QString nightTip = QString::fromStdString(f.nightVision.control.tooltip);
    if (nightVision_->toolTip() != nightTip) nightVision_->setToolTip(nightTip);
    nightVision_->setChecked(app_.state.appearance.nightVision);
    nightVision_->setVisible(f.nightVision.control.visible);
    SetColours(nightVision_, f.nightVision.control.foreColour, f.nightVision.control.backColour);
    QString preciseCaption = QString::fromStdString(f.precisePositions.control.caption);
    if (precisePositions_->text() != preciseCaption) precisePositions_->setText(preciseCaption);
    QString preciseTip = QString::fromStdString(f.precisePositions.control.tooltip);
    if (precisePositions_->toolTip() != preciseTip) precisePositions_->setToolTip(preciseTip);
    precisePositions_->setChecked(app_.state.precise.on);
    SetColours(precisePositions_, f.foreColour, f.backColour);
    if (solarSystemList_->count() != static_cast<int>(f.solarSystemList.items.size())) {
        solarSystemList_->clear();
        for (const auto& item : f.solarSystemList.items) solarSystemList_->addItem(QString::fromStdString(item));
    }
    SetListTooltip(solarSystemList_, QString::fromStdString(f.solarSystemList.tooltip));
    SetColours(solarSystemList_, f.foreColour, f.backColour);
    if (f.visible && !isVisible() && !closing_) {
        show();
        // A window opened before the main one (the first start's telescope window) stays on top, ready for input.
        for (auto* window : secondary_) {
            auto* widget = dynamic_cast<QWidget*>(window);
            if (widget && widget->isVisible()) {
                widget->raise();
                widget->activateWindow();
            }
        }
    }
    if (!f.visible && isVisible()) hide();
}

void MainWindow::RenderAll() {
    for (auto it = unbuilt_.begin(); it != unbuilt_.end();) {
        if (it->model->visible) {
            secondary_.push_back(it->build());
            it = unbuilt_.erase(it);
        } else {
            ++it;
        }
    }
    Render();
    for (auto* window : secondary_) window->Render();
}

void MainWindow::AfterEvent() {
    RenderAll();
    if (app_.state.exitRequested) {
        closing_ = true;
        QApplication::exit(app_.state.exitCode);
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    double scale = FontScaleFor(size());
    if (scale == fontScale_) return;
    if (baseFonts_.empty()) {
        // Each control of this window (not the secondary windows) at its designed size. Every
        // font is set on its own control: a style sheet (night vision) stops fonts passing down.
        for (QWidget* w : findChildren<QWidget*>())
            if (w->window() == this && w->font().pointSizeF() > 0) baseFonts_.emplace_back(w, w->font().pointSizeF());
    }
    fontScale_ = scale;
    for (auto& [widget, points] : baseFonts_) {
        QFont f = widget->font();
        f.setPointSizeF(points * scale);
        widget->setFont(f);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!app_.state.exitRequested) OnMainWindowClose(app_);
    event->accept();
    AfterEvent();
}

}  // namespace nocta::ui
