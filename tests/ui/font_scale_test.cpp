// The main window's type grows with the window.
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "actions/main_window_actions.h"
#include "support/fake_platform.h"
#include "support/qt_application.h"
#include "ui/MainWindow.h"
#include "ui/font_scale.h"
#include "views/main_window.h"

namespace nocta::testing {
namespace {

TEST(FontScale, FollowsTheSmallerRatioWithinLimits) {
    struct Case {
        int w, h;
        double scale;
    };
    const Case cases[] = {
        {1100, 720, 1},    {800, 500, 1},      // never smaller
        {2200, 1440, 2},   {2200, 900, 1.25},  // the tighter side decides
        {9000, 9000, 3},                       // at most three times
        {1650, 1080, 1.5}, {1111, 727, 1},     // in steps of a twentieth
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ui::FontScaleFor(QSize(c.w, c.h)), c.scale) << c.w << "x" << c.h;
}

TEST(FontScale, EnlargingTheMainWindowEnlargesItsType) {
    EnsureApplication();
    // With and without an application style sheet (night vision has one; it stops fonts passing down).
    for (const char* sheet : {"", "QPushButton { color: #d80000; }"}) {
        SCOPED_TRACE(sheet);
        qApp->setStyleSheet(sheet);
        TestApp t;
        InitialiseMainWindow(t.app.mainWindow);
        QTimer timer;
        ui::MainWindow form(t.app, timer);
        form.AfterEvent();
        form.resize(ui::kDesignedWidth, ui::kDesignedHeight);
        form.show();
        QApplication::processEvents();
        auto* big = form.findChild<QLabel*>("altitudeLabel");
        auto* small = form.findChild<QLabel*>("riseLabel");
        ASSERT_TRUE(big && small);
        QPushButton* button = form.findChild<QPushButton*>();
        ASSERT_NE(button, nullptr);
        const double bigPoints = big->font().pointSizeF(), smallPoints = small->font().pointSizeF();
        const double buttonPoints = button->font().pointSizeF();

        form.resize(2 * ui::kDesignedWidth, 2 * ui::kDesignedHeight);
        QApplication::processEvents();
        EXPECT_NEAR(big->font().pointSizeF(), 2 * bigPoints, 0.01);
        EXPECT_NEAR(small->font().pointSizeF(), 2 * smallPoints, 0.01);
        EXPECT_NEAR(button->font().pointSizeF(), 2 * buttonPoints, 0.01);

        form.resize(ui::kDesignedWidth, ui::kDesignedHeight);
        QApplication::processEvents();
        EXPECT_NEAR(big->font().pointSizeF(), bigPoints, 0.01);
        EXPECT_NEAR(small->font().pointSizeF(), smallPoints, 0.01);
    }
    qApp->setStyleSheet("");
}

}  // namespace
}  // namespace nocta::testing
