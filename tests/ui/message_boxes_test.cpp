// The program's own message boxes, shown off screen and answered with keys: the solar-filter
// question takes No from a reflex Enter and from Escape in every scheme, and a script that
// hands the window back with STAY leaves boxes that ask again.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "actions/night_vision.h"
#include "actions/script_commands.h"
#include "actions/solar_system_list.h"
#include "actions/sun_safety.h"
#include "app/startup.h"
#include "kernel/script_parsing.h"
#include "platform/qt/qt_night_style.h"
#include "platform/qt/qt_platform.h"
#include "state/appearance.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/colour.h"
#include "state/current_object.h"
#include "state/observer.h"
#include "state/script_run.h"
#include "state/solar_system.h"
#include "state/telescope_window_model.h"
#include "state/transforms.h"
#include "support/fake_platform.h"
#include "support/qt_application.h"
#include "views/clock_view.h"

namespace nocta::testing {
namespace {

namespace fs = std::filesystem;

struct Seen {
    bool shown = false;
    std::string text, defaultButton, focused;
};

// Runs `act` on the next message box once it is up and active (the keyboard focus is only
// placed then), looking every 10 ms for up to `tries` times.
void WhenBoxIsUp(std::function<void(QMessageBox*)> act, int tries = 1000) {
    QTimer::singleShot(10, [act = std::move(act), tries]() mutable {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || QApplication::activeWindow() != box) {
            if (tries > 1) WhenBoxIsUp(std::move(act), tries - 1);
            return;
        }
        act(box);
    });
}

// What the next box shows, then `key` pressed on it.
void AnswerNextBoxWith(Qt::Key key, Seen& seen, int tries = 1000) {
    WhenBoxIsUp(
        [key, &seen](QMessageBox* box) {
            seen.shown = true;
            seen.text = box->text().toStdString();
            if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text().remove('&').toStdString();
            if (auto* focus = qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
                seen.focused = focus->text().remove('&').toStdString();
            QTest::keyClick(box, key);
        },
        tries);
}

class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        startPalette = QApplication::palette();
        for (const auto& entry : fs::directory_iterator(fs::path(NOCTA_SOURCE_DIR) / "data"))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), dir.path() / entry.path().filename());
        clock.now = {2026, 3, 3, 17, 0, 0};  // the Sun 43 deg up at 40 N, 74 W
        RunStartup(app, dir.str(), "");
        app.telescopeWindow.window.visible = false;
        dialogs.messagesShown.clear();
    }
    void TearDown() override {
        QApplication::setStyle(new ProgramStyle("Fusion"));
        QApplication::setPalette(startPalette);
    }
    // Mercury, 8 degrees from the Sun, as the current object, at 40 N, 74 W on UT.
    void MercuryByDay() {
        ProgramState& s = app.state;
        s.observer.latitude = 40 / 57.29577957855229;
        s.observer.longitude = 74 / 57.29577957855229;
        s.clock.gmtOffset = 0;
        ReadSystemClock(app.platform.clock, app.state.clock, app.state.object);
        ComputeTimes(s);
        ComputeBody(s, BodyNumber(Body::Mercury));
        ComputeAltAz(s);
        s.object.source = ObjectSource::Found;
    }

    TempDir dir;
    FakeClock clock;
    FakeDialogs dialogs;  // for the start-up and the scheme changes
    FakeDesktop desktop;
    FakeEvents events;
    QtRefreshTimer timer;
    QtColourScheme colours;
    Platform platform{clock, dialogs, desktop, events, timer, colours};
    App app{platform};
    QPalette startPalette;
};

TEST_F(MessageBoxes, TheSolarFilterQuestionAnswersNoToEnterAndEscapeInEveryScheme) {
    MercuryByDay();
    // The same question through the program's Qt boxes, with the program's state.
    QtDialogs boxes([] { return false; });
    Platform withBoxes{clock, boxes, desktop, events, timer, colours};
    App asking{withBoxes};

    // The shipped home file's red scheme, the white one, then night vision (which starts from red).
    const char* schemes[] = {"red", "white", "night vision"};
    for (const char* scheme : schemes) {
        SCOPED_TRACE(scheme);
        const std::string name = scheme;
        if (name == "white" || name == "night vision") {
            dialogs.messageAnswers = {MessageAnswer::Ok};
            OnTitleClicked(app);  // "Change Background Color to White?" / "... to Red?"
        }
        ASSERT_EQ(app.state.appearance.backColour == Colour{192}, name != "white");  // 192: red
        if (name == "night vision") {
            OnNightVisionToggled(app);
            ASSERT_TRUE(app.state.appearance.nightVision);
        }
        asking.state = app.state;
        ASSERT_TRUE(CheckSunSafety(asking.state).needsFilter);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            SCOPED_TRACE(key);
            Seen seen;
            AnswerNextBoxWith(key, seen);
            EXPECT_FALSE(SunSafetyAllowsGoTo(asking.state, asking.platform.dialogs));
            ASSERT_TRUE(seen.shown);
            EXPECT_EQ(seen.text.rfind("Warning! Looking at the Sun is dangerous!", 0), 0u) << seen.text;
            EXPECT_EQ(seen.defaultButton, "No");
            EXPECT_EQ(seen.focused, "No");
        }
        // Yes stays one deliberate choice away.
        Seen seen;
        WhenBoxIsUp([&seen](QMessageBox* box) {
            seen.shown = true;
            box->button(QMessageBox::Yes)->click();
        });
        EXPECT_TRUE(SunSafetyAllowsGoTo(asking.state, asking.platform.dialogs));
        EXPECT_TRUE(seen.shown);
    }
}

TEST_F(MessageBoxes, AfterStayTheWindowsBoxesAskAgain) {
    // Wired as the program wires its boxes: quiet while the command line's script has a say.
    ASSERT_TRUE(ParseCommandLine(app.state, "MINALT=10;STAY=1"));
    app.state.script.active = true;
    app.state.script.commandLineHasScript = true;
    QtDialogs boxes([this] { return ScriptKeepsBoxesQuiet(app.state.script); });

    Seen early;
    AnswerNextBoxWith(Qt::Key_Return, early, 20);
    EXPECT_EQ(boxes.MessageBox("Cannot Open Catalog X", MessageButtons::Ok, ""), MessageAnswer::Ok);
    QTest::qWait(400);  // the answerer gives up
    EXPECT_FALSE(early.shown) << "a running script shows no box";

    for (int16_t i = 1; i <= 2; ++i) {
        app.state.script.commandIndex = i;
        ASSERT_TRUE(ProcessScriptCommand(app, app.state.script.commands[static_cast<std::size_t>(i)]));
    }
    EXPECT_FALSE(app.state.script.active);
    Seen later;
    AnswerNextBoxWith(Qt::Key_Escape, later);
    EXPECT_EQ(boxes.MessageBox("Do you want to save current configuration changes?", MessageButtons::YesNo, ""),
              MessageAnswer::No);
    EXPECT_TRUE(later.shown);
    EXPECT_EQ(later.text, "Do you want to save current configuration changes?");
}

}  // namespace
}  // namespace nocta::testing
