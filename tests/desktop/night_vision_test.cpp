#include "actions/night_vision.h"
#include "kernel/night_palette.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "actions/main_window_actions.h"
#include "app/startup.h"
#include "state/appearance.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "support/fake_platform.h"
#include "views/main_window.h"

namespace nocta::testing {
namespace {

struct NightVisionTest : ::testing::Test {
    TestApp t;
    const WindowPalette start{{11, 22, 33, 44}};
    NightVisionTest() {
        t.colours.current = start;
        InitialiseMainWindow(t.app.mainWindow);
        SaveDesktopColours(t.app.state.appearance, t.app.platform.colours);
        FillNightPalette(t.app.state.appearance);
        t.app.mainWindow.title.foreColour = t.s.appearance.foreColour;
    }
};

TEST_F(NightVisionTest, NightPaletteIsRedOnNearBlackWithReadableText) {
    const auto& night = t.s.appearance.nightSysColors;
    for (int i = 0; i <= 24; ++i) {
        Colour c = night[static_cast<std::size_t>(i)];
        EXPECT_LE(static_cast<int>((c >> 8) & 0xFF), kNightMaxGreenBlue) << i;
        EXPECT_LE(static_cast<int>((c >> 16) & 0xFF), kNightMaxGreenBlue) << i;
        EXPECT_EQ(t.s.appearance.sysColorIndexes[static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ(night[5], kNightBackground);
    EXPECT_EQ(night[8], kNightText);
    for (const TextPair& pair : NightTextPairs()) {
        double contrast =
            ContrastRatio(night[static_cast<std::size_t>(pair.text)], night[static_cast<std::size_t>(pair.background)]);
        EXPECT_GE(contrast, kNightMinContrast) << pair.text << " on " << pair.background;
    }
    // Disabled text is dimmer than enabled text on the same button face.
    EXPECT_LT(ContrastRatio(night[17], night[15]), ContrastRatio(night[18], night[15]));
}

TEST(NightPalette, ContrastRatioOfKnownPairs) {
    EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0), 21, 1e-9);
    EXPECT_NEAR(ContrastRatio(0, 0xFFFFFF), 21, 1e-9);
    EXPECT_NEAR(ContrastRatio(0x123456, 0x123456), 1, 1e-12);
    // Black text on dark red (128): the old night scheme, 1.9:1.
    EXPECT_NEAR(ContrastRatio(0, 128), 1.9, 0.05);
}

TEST_F(NightVisionTest, OnAndOffRestoresTheExactStartPaletteAndColours) {
    t.s.appearance.backColour = 16777215;
    t.s.appearance.foreColour = 64;
    t.s.appearance.dialogBackColour = 16777215;
    t.app.mainWindow.title.foreColour = 64;

    OnNightVisionToggled(t.app);
    EXPECT_TRUE(t.s.appearance.nightVision);
    EXPECT_EQ(t.s.appearance.backColour, kNightBackground);
    EXPECT_EQ(t.s.appearance.dialogBackColour, kNightBackground);
    EXPECT_EQ(t.s.appearance.foreColour, kSystemWindowText);
    EXPECT_EQ(t.colours.current.colours,
              std::vector<uint32_t>(t.s.appearance.nightSysColors.begin(), t.s.appearance.nightSysColors.end()));
    EXPECT_TRUE(t.app.mainWindow.nightVision.checked);
    EXPECT_EQ(t.app.mainWindow.nightVision.control.tooltip, "Click to return the screen to normal colors");

    // Whatever happens to the palette in between, the start palette comes back.
    t.colours.current = WindowPalette{{9, 9}};
    OnNightVisionToggled(t.app);
    EXPECT_FALSE(t.s.appearance.nightVision);
    EXPECT_EQ(t.colours.current, start);
    EXPECT_EQ(t.s.appearance.backColour, 16777215u);
    EXPECT_EQ(t.s.appearance.foreColour, 64u);
    EXPECT_EQ(t.s.appearance.dialogBackColour, 16777215u);
    EXPECT_FALSE(t.app.mainWindow.nightVision.checked);
    EXPECT_EQ(t.app.mainWindow.nightVision.control.tooltip, "Click to darken the screen for night vision");
}

TEST_F(NightVisionTest, ClosingInNightVisionPutsThePaletteBack) {
    ToggleRedScreen(t.app);
    ASSERT_NE(t.colours.current, start);
    OnMainWindowClose(t.app);
    EXPECT_EQ(t.colours.current, start);
    EXPECT_TRUE(t.s.exitRequested);
}

TEST_F(NightVisionTest, TitleLabelRefusesInNightVision) {
    ToggleRedScreen(t.app);
    OnTitleClicked(t.app);
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text, "Color Change Not Allowed when Night Vision Set");
    EXPECT_EQ(t.s.appearance.backColour, kNightBackground);
    EXPECT_FALSE(t.s.files.configChanged);
}

TEST_F(NightVisionTest, TitleLabelSwitchesRedAndWhite) {
    RefreshAll(t.app);
    OnTitleClicked(t.app);  // red -> white, OK
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text, "Change Background Color to White?");
    EXPECT_EQ(t.dialogs.messagesShown[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(t.s.appearance.backColour, 16777215u);
    EXPECT_EQ(t.s.appearance.foreColour, 64u);
    EXPECT_EQ(t.s.appearance.dialogBackColour, 16777215u);
    EXPECT_TRUE(t.s.files.configChanged);
    EXPECT_FALSE(t.app.mainWindow.nightVision.control.visible);

    // White -> red, cancelled: colours stay, the check box is already shown.
    t.s.files.configChanged = false;
    t.dialogs.messageAnswers = {MessageAnswer::Cancel};
    OnTitleClicked(t.app);
    EXPECT_EQ(t.dialogs.messagesShown.back().text, "Change Background Color to Red?");
    EXPECT_EQ(t.s.appearance.backColour, 16777215u);
    EXPECT_FALSE(t.s.files.configChanged);

    OnTitleClicked(t.app);  // white -> red, OK
    EXPECT_EQ(t.s.appearance.backColour, 192u);
    EXPECT_EQ(t.s.appearance.foreColour, 65535u);
    EXPECT_EQ(t.s.appearance.dialogBackColour, 255u);
    EXPECT_TRUE(t.app.mainWindow.nightVision.control.visible);
}

TEST_F(NightVisionTest, CancelFromRedChangesNothing) {
    RefreshAll(t.app);
    t.dialogs.messageAnswers = {MessageAnswer::Cancel};
    OnTitleClicked(t.app);
    EXPECT_EQ(t.s.appearance.backColour, 192u);
    EXPECT_FALSE(t.s.files.configChanged);
    EXPECT_TRUE(t.app.mainWindow.nightVision.control.visible);
}

class FailingColours : public FakeColours {
public:
    void Apply(const WindowPalette&) override { throw std::runtime_error("palette refused"); }
};

TEST(NightVisionFailure, AFailureShowsItsDescriptionAndTheProgramGoesOn) {
    TestApp t;
    FailingColours failing;
    Platform platform{t.clock, t.dialogs, t.desktop, t.events, t.timer, failing};
    App app(platform);
    FillNightPalette(app.state.appearance);
    ToggleRedScreen(app);
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text.rfind("palette refused - ", 0), 0u);
    EXPECT_TRUE(app.state.appearance.nightVision);  // what was set before the failure stays
}

}  // namespace
}  // namespace nocta::testing
