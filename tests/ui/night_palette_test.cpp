// Night vision's palette on a real Qt application (offscreen platform).
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QToolTip>

#include "actions/night_vision.h"
#include "platform/qt/qt_colour_scheme.h"
#include "platform/qt/qt_night_style.h"
#include "support/fake_platform.h"
#include "support/qt_application.h"

namespace nocta::testing {
namespace {

TEST(QtNightPalette, MapsTheTableByMeaningAndRestoresTheStartPaletteExactly) {
    EnsureApplication();
    QPalette custom = QApplication::palette();
    custom.setColor(QPalette::Window, QColor(10, 20, 30));
    custom.setColor(QPalette::ToolTipBase, QColor(1, 2, 3));
    QApplication::setPalette(custom);
    const QPalette start = QApplication::palette();
    const QPalette startTip = QToolTip::palette();

    TestApp t;
    QtColourScheme scheme;
    Platform platform{t.clock, t.dialogs, t.desktop, t.events, t.timer, scheme};
    App app(platform);
    SaveDesktopColours(app.state.appearance, app.platform.colours);
    FillNightPalette(app.state.appearance);

    const QString startStyle = BaseStyleName(QApplication::style());
    ToggleRedScreen(app);
    QPalette night = QApplication::palette();
    EXPECT_EQ(night.color(QPalette::Active, QPalette::Window), QColor(14, 0, 0));
    EXPECT_EQ(night.color(QPalette::Active, QPalette::Base), QColor(14, 0, 0));
    EXPECT_EQ(night.color(QPalette::Active, QPalette::WindowText), QColor(216, 0, 0));
    EXPECT_EQ(night.color(QPalette::Active, QPalette::Button), QColor(0x2A, 0, 0));
    EXPECT_EQ(night.color(QPalette::Active, QPalette::ButtonText), QColor(216, 0, 0));
    EXPECT_EQ(night.color(QPalette::Active, QPalette::Highlight), QColor(0x60, 0, 0));
    EXPECT_EQ(night.color(QPalette::Active, QPalette::HighlightedText), QColor(255, 0, 0));
    EXPECT_EQ(night.color(QPalette::Active, QPalette::Link), QColor(255, 0, 0));
    EXPECT_EQ(night.color(QPalette::Inactive, QPalette::Window), QColor(14, 0, 0));
    EXPECT_EQ(night.color(QPalette::Disabled, QPalette::WindowText), QColor(0x58, 0, 0));
    EXPECT_EQ(night.color(QPalette::Active, QPalette::ToolTipBase), QColor(0x1C, 0, 0));
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipText), QColor(216, 0, 0));
    EXPECT_FALSE(qApp->styleSheet().isEmpty());  // what the palette cannot reach

    ToggleRedScreen(app);
    EXPECT_EQ(QApplication::palette(), start);
    EXPECT_EQ(QApplication::palette().resolveMask(), start.resolveMask());
    EXPECT_EQ(QToolTip::palette(), startTip);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(BaseStyleName(QApplication::style()), startStyle);
    EXPECT_NE(dynamic_cast<ProgramStyle*>(QApplication::style()), nullptr);
}

TEST(QtNightPalette, ColoursOfAnUnknownPaletteAreAppliedRoleByRole) {
    EnsureApplication();
    QtColourScheme scheme;
    WindowPalette p = scheme.Current();
    ASSERT_FALSE(p.colours.empty());
    for (auto& c : p.colours) c = 0x00336699;  // r 0x99, g 0x66, b 0x33
    scheme.Apply(p);
    EXPECT_EQ(QApplication::palette().color(QPalette::Text), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(scheme.Current(), p);
}

}  // namespace
}  // namespace nocta::testing
