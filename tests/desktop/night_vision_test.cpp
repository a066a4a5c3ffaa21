#include "desktop/night_vision.h"
#include "desktop/night_palette.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/main_window.h"
#include "app/startup.h"
#include "support/fake_platform.h"

namespace nocta::testing {
namespace {

struct NightVisionTest : ::testing::Test {
    TestApp t;
    const WindowPalette start{{11, 22, 33, 44}};
    NightVisionTest() {
        t.colours.current = start;
        InitialiseForm1(t.app.form1);
        SaveDesktopColours(t.app);
        FillNightPalette(t.app);
        t.app.form1.Label1.foreColour = t.s.ForeColour;
    }
};

TEST_F(NightVisionTest, NightPaletteIsRedOnNearBlackWithReadableText) {
    const auto& night = t.s.NightSysColors;
    for (int i = 0; i <= 24; ++i) {
        Colour c = night[static_cast<std::size_t>(i)];
        EXPECT_LE(static_cast<int>((c >> 8) & 0xFF), kNightMaxGreenBlue) << i;
        EXPECT_LE(static_cast<int>((c >> 16) & 0xFF), kNightMaxGreenBlue) << i;
        EXPECT_EQ(t.s.SysColorIndexes[static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ(night[5], kNightBackground);
    EXPECT_EQ(night[8], kNightText);
    for (const TextPair& pair : NightTextPairs()) {
        double contrast = ContrastRatio(night[static_cast<std::size_t>(pair.text)], night[static_cast<std::size_t>(pair.background)]);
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
    t.s.BackColour = 16777215;
    t.s.ForeColour = 64;
    t.s.DialogBackColour = 16777215;
    t.app.form1.Label1.foreColour = 64;

    Check1_Click(t.app);
    EXPECT_TRUE(t.s.NightVision);
    EXPECT_EQ(t.s.BackColour, kNightBackground);
    EXPECT_EQ(t.s.DialogBackColour, kNightBackground);
    EXPECT_EQ(t.s.ForeColour, kSystemWindowText);
    EXPECT_EQ(t.colours.current.colours,
              std::vector<uint32_t>(t.s.NightSysColors.begin(), t.s.NightSysColors.end()));
    EXPECT_TRUE(t.app.form1.Check1.checked);
    EXPECT_EQ(t.app.form1.Check1.control.tooltip, "Click to return the screen to normal colors");

    // Whatever happens to the palette in between, the start palette comes back.
    t.colours.current = WindowPalette{{9, 9}};
    Check1_Click(t.app);
    EXPECT_FALSE(t.s.NightVision);
    EXPECT_EQ(t.colours.current, start);
    EXPECT_EQ(t.s.BackColour, 16777215u);
    EXPECT_EQ(t.s.ForeColour, 64u);
    EXPECT_EQ(t.s.DialogBackColour, 16777215u);
    EXPECT_FALSE(t.app.form1.Check1.checked);
    EXPECT_EQ(t.app.form1.Check1.control.tooltip, "Click to darken the screen for night vision");
}

TEST_F(NightVisionTest, ClosingInNightVisionPutsThePaletteBack) {
    ToggleRedScreen(t.app);
    ASSERT_NE(t.colours.current, start);
    Form_QueryUnload(t.app);
    EXPECT_EQ(t.colours.current, start);
    EXPECT_TRUE(t.s.ExitRequested);
}

TEST_F(NightVisionTest, TitleLabelRefusesInNightVision) {
    ToggleRedScreen(t.app);
    Label1_Click(t.app);
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text, "Color Change Not Allowed when Night Vision Set");
    EXPECT_EQ(t.s.BackColour, kNightBackground);
    EXPECT_FALSE(t.s.ConfigChanged);
}

TEST_F(NightVisionTest, TitleLabelSwitchesRedAndWhite) {
    Form_Load(t.app);
    Label1_Click(t.app);  // red -> white, OK
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text, "Change Background Color to White?");
    EXPECT_EQ(t.dialogs.messagesShown[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(t.s.BackColour, 16777215u);
    EXPECT_EQ(t.s.ForeColour, 64u);
    EXPECT_EQ(t.s.DialogBackColour, 16777215u);
    EXPECT_TRUE(t.s.ConfigChanged);
    EXPECT_FALSE(t.app.form1.Check1.control.visible);

    // White -> red, cancelled: colours stay, the check box is already shown.
    t.s.ConfigChanged = false;
    t.dialogs.messageAnswers = {MessageAnswer::Cancel};
    Label1_Click(t.app);
    EXPECT_EQ(t.dialogs.messagesShown.back().text, "Change Background Color to Red?");
    EXPECT_EQ(t.s.BackColour, 16777215u);
    EXPECT_FALSE(t.s.ConfigChanged);

    Label1_Click(t.app);  // white -> red, OK
    EXPECT_EQ(t.s.BackColour, 192u);
    EXPECT_EQ(t.s.ForeColour, 65535u);
    EXPECT_EQ(t.s.DialogBackColour, 255u);
    EXPECT_TRUE(t.app.form1.Check1.control.visible);
}

TEST_F(NightVisionTest, CancelFromRedChangesNothing) {
    Form_Load(t.app);
    t.dialogs.messageAnswers = {MessageAnswer::Cancel};
    Label1_Click(t.app);
    EXPECT_EQ(t.s.BackColour, 192u);
    EXPECT_FALSE(t.s.ConfigChanged);
    EXPECT_TRUE(t.app.form1.Check1.control.visible);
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
    FillNightPalette(app);
    ToggleRedScreen(app);
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text.rfind("palette refused - ", 0), 0u);
    EXPECT_TRUE(app.state.NightVision);  // what was set before the failure stays
}

}  // namespace
}  // namespace nocta::testing
