#include "ui/Form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/startup.h"
#include "astro/clock.h"
#include "astro/solar_system.h"
#include "catalog/best_of.h"
#include "catalog/catalog_select.h"
#include "catalog/data_entry.h"
#include "catalog/search.h"
#include "desktop/help_form.h"
#include "desktop/night_vision.h"
#include "desktop/sky_chart.h"
#include "files/home_file.h"
#include "files/observing_log.h"
#include "telescope/goto.h"
#include "telescope/scope_form.h"
#include "ui/CatalogSelect.h"
#include "ui/DataEntry.h"
#include "ui/FileSelect.h"
#include "ui/HelpForm.h"
#include "ui/ScopeForm.h"
#include "ui/Searching.h"
#include "ui/font_scale.h"
#include "ui/shortcuts.h"

namespace nocta::ui {

namespace {

QFrame* Group(const QString& name) {
    auto* frame = new QFrame;
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

}  // namespace

Form1::Form1(App& app, QTimer& refreshTimer, QWidget* parent) : QWidget(parent), app_(app) {
    setObjectName("Form1");
    resize(1100, 720);
    // The native window first: secondary windows shown before the main window
    // (the telescope window of a first start) then stay in front of it.
    winId();
    BuildLayout();
    auto after = [this] { AfterEvent(); };
    auto addWindow = [this](auto* window) {
        secondary_.push_back(window);
        return window;
    };
    addWindow(new FileSelect(app_, after, this));
    addWindow(new HelpForm(app_, after, this));
    addWindow(new CatalogSelect(app_, after, this));
    addWindow(new Searching(app_, after, this));
    addWindow(new DataEntry(app_, after, this));
    addWindow(new ScopeForm(app_, after, this));
    connect(&refreshTimer, &QTimer::timeout, this, [this] { Forward(&Timer1_Timer); });
    InstallMainWindowKeys(this, ButtonModels(), MainWindowKeys(app_.form1));
}

std::vector<std::pair<QAbstractButton*, const ControlModel*>> Form1::ButtonModels() const {
    std::vector<std::pair<QAbstractButton*, const ControlModel*>> out;
    for (const auto& [button, model] : buttons_) out.emplace_back(button, model);
    return out;
}

ClickLabel* Form1::AddLabel(ControlModel& model, const char* objectName, bool large) {
    auto* label = new ClickLabel(this);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    if (large) {
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * 1.35);
        font.setBold(true);
        label->setFont(font);
    }
    label->setMargin(2);
    labels_.emplace_back(label, &model);
    return label;
}

QPushButton* Form1::AddButton(ControlModel& model, void (*handler)(App&)) {
    auto* button = new QPushButton(QString::fromStdString(model.caption), this);
    buttons_.emplace_back(button, &model);
    if (handler) connect(button, &QPushButton::clicked, this, [this, handler] { Forward(handler); });
    return button;
}

void Form1::Forward(void (*handler)(App&)) {
    if (app_.state.ExitRequested) return;
    handler(app_);
    AfterEvent();
}

void Form1::BuildLayout() {
    auto& f = app_.form1;
    auto* root = new QVBoxLayout(this);
    root->setSpacing(6);

    // Title row.
    auto* title = new QHBoxLayout;
    auto* label1 = AddLabel(f.Label1, "Label1", true);
    connect(label1, &ClickLabel::clicked, this, [this] { Forward(&Label1_Click); });
    title->addWidget(label1, 1);
    check1_ = new QCheckBox(this);
    check1_->setObjectName("Check1");
    connect(check1_, &QCheckBox::clicked, this, [this] { Forward(&Check1_Click); });
    title->addWidget(check1_);
    title->addWidget(AddButton(f.Help, &Help_Click));
    root->addLayout(title);
    auto* general = AddLabel(f.General, "General");
    general->setWordWrap(true);
    root->addWidget(general);

    auto* middle = new QGridLayout;
    root->addLayout(middle, 1);

    // Place and time.
    auto* placeFrame = Group("PlaceAndTime");
    auto* place = new QGridLayout(placeFrame);
    place->addWidget(AddLabel(f.Latitude, "Latitude", true), 0, 0, 1, 2);
    place->addWidget(AddButton(f.LatitudeButton, &LatitudeButton_Click), 0, 2);
    place->addWidget(AddLabel(f.Longitude, "Longitude", true), 1, 0, 1, 2);
    place->addWidget(AddButton(f.LongitudeButton, &LongitudeButton_Click), 1, 2);
    place->addWidget(AddLabel(f.Date, "Date", true), 2, 0);
    place->addWidget(AddButton(f.DateButton, &DateButton_Click), 2, 2);
    place->addWidget(AddLabel(f.Time, "Time", true), 3, 0, 1, 2);
    place->addWidget(AddButton(f.TimeButton, &TimeButton_Click), 3, 2);
    place->addWidget(AddLabel(f.gmt, "gmt", true), 4, 0, 1, 2);
    place->addWidget(AddLabel(f.SiderealTime, "SiderealTime", true), 5, 0, 1, 2);
    place->addWidget(AddButton(f.RealTime, &GetReal), 5, 2);
    place->setColumnStretch(1, 1);
    middle->addWidget(placeFrame, 0, 0);

    // Telescope and location file.
    auto* scopeFrame = Group("Telescope");
    auto* scope = new QGridLayout(scopeFrame);
    scope->addWidget(AddLabel(f.ScopeType, "ScopeType"), 0, 0, 1, 3);
    scope->addWidget(AddButton(f.Scope, &Scope_Click), 1, 0);
    scope->addWidget(AddButton(f.Command1, &Command1_Click), 1, 1);
    scope->addWidget(AddButton(f.SkyChart, &SkyChart_Click), 1, 2);
    scope->addWidget(AddLabel(f.LocOpt, "LocOpt"), 2, 0, 1, 3);
    scope->addWidget(AddButton(f.Command3, &Command3_Click), 3, 0);
    scope->addWidget(AddButton(f.Command2, &Command2_Click), 3, 1);
    scope->setRowStretch(4, 1);
    middle->addWidget(scopeFrame, 0, 1);

    // Current object.
    auto* objectFrame = Group("CurrentObject");
    auto* object = new QGridLayout(objectFrame);
    auto* name1 = AddLabel(f.Name1, "Name1", true);
    connect(name1, &ClickLabel::doubleClicked, this, [this] { Forward(&Name1_DblClick); });
    object->addWidget(name1, 0, 0);
    auto* name2 = AddLabel(f.Name2label, "Name2label");
    connect(name2, &ClickLabel::doubleClicked, this, [this] { Forward(&Name2label_DblClick); });
    object->addWidget(name2, 0, 1);
    auto* name3 = AddLabel(f.name3label, "name3label");
    connect(name3, &ClickLabel::doubleClicked, this, [this] { Forward(&name3label_DblClick); });
    object->addWidget(name3, 1, 0);
    auto* name4 = AddLabel(f.Name4label, "Name4label");
    connect(name4, &ClickLabel::doubleClicked, this, [this] { Forward(&Name4label_DblClick); });
    object->addWidget(name4, 1, 1);
    auto* name5 = AddLabel(f.Name5Label, "Name5Label");
    connect(name5, &ClickLabel::doubleClicked, this, [this] { Forward(&Name5Label_DblClick); });
    object->addWidget(name5, 2, 0);
    object->addWidget(AddLabel(f.Magnitude, "Magnitude"), 2, 1);
    object->addWidget(AddLabel(f.RightAsc, "RightAsc", true), 3, 0);
    object->addWidget(AddLabel(f.Declination, "Declination", true), 3, 1);
    object->addWidget(AddLabel(f.Altitude, "Altitude", true), 4, 0);
    object->addWidget(AddLabel(f.Azimuth, "Azimuth", true), 4, 1);
    object->addWidget(AddLabel(f.RiseTime, "RiseTime"), 5, 0, 1, 2);
    object->addWidget(AddLabel(f.TransitTime, "TransitTime"), 6, 0, 1, 2);
    object->addWidget(AddLabel(f.SetTime, "SetTime"), 7, 0, 1, 2);
    auto* objectButtons = new QHBoxLayout;
    objectButtons->addWidget(AddButton(f.Command7, &Command7_Click));
    objectButtons->addWidget(AddButton(f.ObjectButton, &ObjectButton_Click));
    objectButtons->addWidget(AddButton(f.AddObject, &AddObject_Click));
    objectButtons->addStretch(1);
    object->addLayout(objectButtons, 8, 0, 1, 2);
    object->setColumnStretch(0, 1);
    object->setColumnStretch(1, 1);
    middle->addWidget(objectFrame, 1, 0);

    // Catalog search.
    auto* searchFrame = Group("CatalogSearch");
    auto* search = new QGridLayout(searchFrame);
    search->addWidget(AddLabel(f.Label20, "Label20"), 0, 0, 1, 2);
    auto* catalog = AddLabel(f.Catalog, "Catalog");
    connect(catalog, &ClickLabel::doubleClicked, this, [this] { Forward(&Catalog_DblClick); });
    search->addWidget(catalog, 1, 0);
    search->addWidget(AddButton(f.CatalogButton, &CatalogButton_Click), 1, 1);
    search->addWidget(AddButton(f.SimpleSearch, &SimpleSearch_Click), 2, 0, 1, 2);
    search->addWidget(AddButton(f.DetailedSearch, &DetailedSearch_Click), 3, 0, 1, 2);
    search->addWidget(AddButton(f.NextMatchButton, &NextMatchButton_Click), 4, 0);
    search->addWidget(AddButton(f.PreviousMatch, &PreviousMatch_Click), 4, 1);
    search->addWidget(AddButton(f.WriteMatchButton, &WriteMatchButton_Click), 5, 0);
    search->addWidget(AddButton(f.BestOf, &BestOf_Click), 5, 1);
    list1_ = new QListWidget(this);
    list1_->setObjectName("List1");
    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (app_.state.ExitRequested) return;
        List1_Click(app_, list1_->row(item));
        AfterEvent();
    });
    search->addWidget(list1_, 6, 0, 1, 2);
    middle->addWidget(searchFrame, 1, 1);
    middle->setColumnStretch(0, 3);
    middle->setColumnStretch(1, 2);
}

void Form1::Render() {
    auto& f = app_.form1;
    QString title = QString::fromStdString(f.title);
    if (windowTitle() != title) setWindowTitle(title);
    SetColours(this, f.foreColour, f.backColour);
    for (auto& [label, model] : labels_) {
        ControlModel shown = *model;
        // Labels sit on the window's background unless the model says otherwise.
        if (model != &f.Label20 && model != &f.LocOpt && model != &f.General) shown.backColour = f.backColour;
        RenderLabel(label, shown);
    }
    for (auto& [button, model] : buttons_) RenderButton(button, *model);
    for (const ButtonKey& key : MainWindowKeys(f)) {
        for (auto& [button, model] : buttons_) {
            if (model != key.button) continue;
            QString tip = TooltipWithKey(model->tooltip, key.key);
            if (button->toolTip() != tip) button->setToolTip(tip);
        }
    }
    check1_->setText(QString::fromStdString(f.Check1.control.caption));
    check1_->setToolTip(QString::fromStdString(f.Check1.control.tooltip));
    check1_->setChecked(app_.state.NightVision);
    check1_->setVisible(f.Check1.control.visible);
    SetColours(check1_, f.Check1.control.foreColour, f.Check1.control.backColour);
    if (list1_->count() != static_cast<int>(f.List1.items.size())) {
        list1_->clear();
        for (const auto& item : f.List1.items) list1_->addItem(QString::fromStdString(item));
    }
    list1_->setToolTip(QString::fromStdString(f.List1.tooltip));
    SetColours(list1_, f.foreColour, f.backColour);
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

void Form1::RenderAll() {
    Render();
    for (auto* window : secondary_) window->Render();
}

void Form1::AfterEvent() {
    RenderAll();
    if (app_.state.ExitRequested) {
        closing_ = true;
        QApplication::exit(app_.state.ExitCode);
    }
}

void Form1::resizeEvent(QResizeEvent* event) {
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

void Form1::closeEvent(QCloseEvent* event) {
    if (!app_.state.ExitRequested) Form_QueryUnload(app_);
    event->accept();
    AfterEvent();
}

}  // namespace nocta::ui
