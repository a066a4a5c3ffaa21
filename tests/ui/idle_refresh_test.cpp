// A refresh of the shown main window repaints the labels whose text changed and nothing
// else, and lays out nothing while the texts keep their width.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "actions/main_window_actions.h"
#include "kernel/angles.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/solar_system.h"
#include "support/fake_platform.h"
#include "support/qt_application.h"
#include "ui/MainWindow.h"
#include "ui/font_scale.h"
#include "views/main_window.h"

namespace nocta::testing {
namespace {

// Counts layout requests on any widget and paints of each named label.
class EventCounter : public QObject {
public:
    int layoutRequests = 0;
    std::set<std::string> painted;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) ++layoutRequests;
        if (event->type() == QEvent::Paint && qobject_cast<QLabel*>(watched))
            painted.insert(watched->objectName().toStdString());
        return false;
    }
};

struct IdleRefresh : ::testing::Test {
    TestApp t;
    QTimer timer;
    std::unique_ptr<ui::MainWindow> form;
    EventCounter counter;

    void SetUp() override {
        EnsureApplication();
        t.clock.now = {2026, 12, 18, 21, 30, 5};
        t.clock.zone = {300, 0, -60, false};
        t.s.clock.gmtOffset = 5;
        t.s.clock.standardGmtOffset = 5;
        t.s.observer.latitude = 40.1 / kDegreesPerRadian;
        t.s.observer.longitude = 74 / kDegreesPerRadian;
        InitialiseMainWindow(t.app.mainWindow);
        FillCalendarTables(t.s);
        FillSolarSystemTables(t.s);
        t.s.object.source = ObjectSource::Record;
        t.s.object.name1 = "M 31";
        t.s.object.position.raMinutes = 44;
        t.s.object.position.decDegrees = 41;
        form = std::make_unique<ui::MainWindow>(t.app, timer);
        t.app.mainWindow.visible = true;
        RefreshAll(t.app);
        form->AfterEvent();
        form->resize(ui::kDesignedWidth, ui::kDesignedHeight);
        Settle();
        // The first tick settles what the start left (a button of the object's row shows).
        RefreshAt({2026, 12, 18, 21, 30, 5});
    }

    void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // Every label's text, by name.
    std::map<std::string, QString> Texts() const {
        std::map<std::string, QString> texts;
        for (QLabel* label : form->findChildren<QLabel*>()) texts[label->objectName().toStdString()] = label->text();
        return texts;
    }

    // One refresh at `when`, counting what it paints and lays out; returns the labels whose text changed.
    std::set<std::string> RefreshAt(const LocalDateTime& when) {
        std::map<std::string, QString> before = Texts();
        t.clock.now = when;
        counter.layoutRequests = 0;
        counter.painted.clear();
        qApp->installEventFilter(&counter);
        OnRefreshTick(t.app);
        form->AfterEvent();
        Settle();
        qApp->removeEventFilter(&counter);
        std::set<std::string> changed;
        for (const auto& [name, text] : Texts())
            if (before[name] != text) changed.insert(name);
        return changed;
    }
};

TEST_F(IdleRefresh, ANewSecondRepaintsTheChangedLabelsOnlyAndLaysOutNothing) {
    for (int second : {6, 7, 8}) {
        SCOPED_TRACE(second);
        std::set<std::string> changed = RefreshAt({2026, 12, 18, 21, 30, second});
        EXPECT_TRUE(changed.count("timeLabel"));
        EXPECT_EQ(counter.painted, changed);
        EXPECT_EQ(counter.layoutRequests, 0);
    }
    // Nothing changed, nothing painted.
    EXPECT_TRUE(RefreshAt({2026, 12, 18, 21, 30, 8}).empty());
    EXPECT_TRUE(counter.painted.empty());
}

TEST_F(IdleRefresh, AWiderTextWidensItsLabelOnceAndTheSameShapeFitsWithout) {
    auto* name = form->findChild<QLabel*>("name1Label");
    ASSERT_NE(name, nullptr);
    const int width = name->width();
    t.s.object.name1 = "NGC 7000 North America Nebula";
    RefreshAt({2026, 12, 18, 21, 30, 6});
    EXPECT_GT(name->width(), width);
    EXPECT_GT(counter.layoutRequests, 0);
    EXPECT_GE(name->width(), name->sizeHint().width());  // the whole text shows

    // Other digits, the same letters: the box stays.
    const int wider = name->width();
    t.s.object.name1 = "NGC 1234 North America Nebula";
    RefreshAt({2026, 12, 18, 21, 30, 7});
    EXPECT_EQ(name->width(), wider);
    EXPECT_EQ(counter.layoutRequests, 0);
    EXPECT_TRUE(counter.painted.count("name1Label"));
}

}  // namespace
}  // namespace nocta::testing
