// The red and the white scheme as drawn: disabled buttons dimmed but readable, the help link,
// the keyboard-focus mark, message and input boxes in the scheme's colours, and the Solar System
// list following the scheme after night vision. Measured on the grabbed pixels.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "actions/help_window.h"
#include "actions/main_window_actions.h"
#include "actions/night_vision.h"
#include "actions/search.h"
#include "app/startup.h"
#include "kernel/night_palette.h"
#include "platform/qt/qt_night_style.h"
#include "platform/qt/qt_platform.h"
#include "state/appearance.h"
#include "state/main_window_model.h"
#include "support/fake_platform.h"
#include "support/program_windows.h"
#include "support/qt_application.h"
#include "ui/MainWindow.h"

namespace nocta::testing {
namespace {

Colour ColourOf(QRgb p) {
    return static_cast<Colour>(qRed(p)) | (static_cast<Colour>(qGreen(p)) << 8) | (static_cast<Colour>(qBlue(p)) << 16);
}

std::string Text(Colour c) {
    return "(" + std::to_string(c & 0xFF) + "," + std::to_string((c >> 8) & 0xFF) + "," + std::to_string(c >> 16) + ")";
}

QImage Grab(QWidget& widget) {
    QApplication::processEvents();
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The colour most pixels have (a control's face or a window's background).
Colour Commonest(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (const auto& [pixel, count] : counts)
        if (count > most) std::tie(best, most) = std::tie(pixel, count);
    return ColourOf(best);
}

// The text as drawn: the pixel standing out most from the background, and by how much.
struct Ink {
    Colour background, ink;
    double contrast;
};
Ink InkOn(const QImage& image) {
    Ink out{Commonest(image), 0, 1};
    out.ink = out.background;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Colour c = ColourOf(image.pixel(x, y));
            const double ratio = ContrastRatio(c, out.background);
            if (ratio > out.contrast) out = {out.background, c, ratio};
        }
    }
    return out;
}

// What keyboard focus adds to a control: the commonest colour of the pixels it changes against the
// commonest colour those pixels had without it.
double FocusMarkContrast(QWidget& control, QWidget& elsewhere, std::string& seen) {
    // As after a Tab press: styles mark the focus only once a key has moved it.
    control.window()->setAttribute(Qt::WA_KeyboardFocusChange);
    elsewhere.setFocus(Qt::TabFocusReason);
    const QImage plain = Grab(control);
    control.setFocus(Qt::TabFocusReason);
    const QImage focused = Grab(control);
    std::map<Colour, int> marks, under;
    for (int y = 0; y < plain.height() && y < focused.height(); ++y) {
        for (int x = 0; x < plain.width() && x < focused.width(); ++x) {
            if (plain.pixel(x, y) == focused.pixel(x, y)) continue;
            ++marks[ColourOf(focused.pixel(x, y))];
            ++under[ColourOf(plain.pixel(x, y))];
        }
    }
    auto commonest = [](const std::map<Colour, int>& counts) {
        Colour best = 0;
        int most = -1;
        for (const auto& [c, n] : counts)
            if (n > most) std::tie(best, most) = std::tie(c, n);
        return best;
    };
    if (marks.empty()) {
        seen = "no focus mark";
        return 1;
    }
    const Colour mark = commonest(marks), surround = commonest(under);
    seen = "mark " + Text(mark) + " on " + Text(surround);
    return ContrastRatio(mark, surround);
}

class SchemeContrast : public ProgramWindows {
protected:
    void SetUp() override {
        ProgramWindows::SetUp();
        Refresh();
        form->show();
        QApplication::setActiveWindow(form.get());
        form->activateWindow();
        QApplication::processEvents();
    }
    void ToWhite() {
        dialogs.messageAnswers = {MessageAnswer::Ok};
        OnTitleClicked(app);
        Refresh();
        ASSERT_EQ(app.state.appearance.backColour, 16777215u);
    }
    QPushButton* Button(const char* caption) {
        for (auto* b : form->findChildren<QPushButton*>())
            if (b->text().trimmed() == caption) return b;
        return nullptr;
    }
};

TEST_F(SchemeContrast, DisabledButtonsDimmedButReadableAndUnlikeEnabledOnes) {
    for (const char* scheme : {"red", "white"}) {
        SCOPED_TRACE(scheme);
        if (std::string(scheme) == "white") ToWhite();
        app.mainWindow.bestOfTheSkyButton.enabled = false;
        form->AfterEvent();
        QPushButton* disabled = Button("Best of the Sky");
        QPushButton* enabled = Button("Catalog");
        ASSERT_TRUE(disabled && enabled);
        ASSERT_FALSE(disabled->isEnabled());
        const Ink off = InkOn(Grab(*disabled)), on = InkOn(Grab(*enabled));
        EXPECT_GE(off.contrast, 2.5) << Text(off.ink) << " on " << Text(off.background);
        // Dimmer than the enabled text, and on a face of its own.
        EXPECT_LT(off.contrast, on.contrast);
        EXPECT_NE(off.background, on.background) << Text(on.background);
        EXPECT_GE(ContrastRatio(off.ink, on.ink), 1.2) << Text(off.ink) << " and " << Text(on.ink);
        app.mainWindow.bestOfTheSkyButton.enabled = true;
    }
}

TEST_F(SchemeContrast, TheHelpLinkReadsAsTextInBothSchemes) {
    for (const char* scheme : {"red", "white"}) {
        SCOPED_TRACE(scheme);
        if (std::string(scheme) == "white") ToWhite();
        OnHelp(app);
        Refresh();
        auto* link = Window("HelpWindow").findChild<QLabel*>("documentationLink");
        ASSERT_NE(link, nullptr);
        const Ink ink = InkOn(Grab(*link));
        EXPECT_GE(ink.contrast, 4.5) << Text(ink.ink) << " on " << Text(ink.background);
        EXPECT_GT(ink.ink >> 16, (ink.ink & 0xFF)) << Text(ink.ink);  // still a blue
        OnHelpWindowClose(app);
        Refresh();
    }
}

TEST_F(SchemeContrast, TheKeyboardFocusMarkStandsOutInBothSchemes) {
    for (const char* scheme : {"red", "white"}) {
        SCOPED_TRACE(scheme);
        if (std::string(scheme) == "white") ToWhite();
        QPushButton* button = Button("Catalog");
        QPushButton* other = Button("Scope");
        ASSERT_TRUE(button && other);
        std::string seen;
        EXPECT_GE(FocusMarkContrast(*button, *other, seen), 3.0) << seen;
        auto* check = form->findChild<QCheckBox*>("nightVision");
        ASSERT_NE(check, nullptr);
        if (check->isVisible()) {
            EXPECT_GE(FocusMarkContrast(*check, *other, seen), 3.0) << "check box " << seen;
        }
    }
}

TEST_F(SchemeContrast, MessageAndInputBoxesAreDrawnInTheRedScheme) {
    const Colour red = Commonest(Grab(*form));
    ASSERT_EQ(red, 192u) << Text(red);
    auto box = MakeMessageBox("Change Background Color to White?", MessageButtons::OkCancel, "", form.get());
    box->show();
    const Ink message = InkOn(Grab(*box));
    EXPECT_EQ(message.background, red) << Text(message.background);
    EXPECT_GE(message.contrast, 3.0) << Text(message.ink);
    auto input = MakeInputBox("Input Object Name", "Simple Search", "M 31", form.get());
    input->show();
    const QImage inputImage = Grab(*input);
    const Ink asked = InkOn(inputImage);
    EXPECT_EQ(asked.background, red) << Text(asked.background);
    EXPECT_GE(asked.contrast, 3.0) << Text(asked.ink);
    // Its selected default text too: no desktop blue in the scheme's boxes. The one blue column
    // allowed is the text caret, which the toolkit draws by inverting what is under it.
    std::set<int> blueColumns;
    for (int y = 0; y < inputImage.height(); ++y)
        for (int x = 0; x < inputImage.width(); ++x) {
            const QRgb p = inputImage.pixel(x, y);
            if (qBlue(p) > qRed(p) && qBlue(p) > qGreen(p)) blueColumns.insert(x);
        }
    EXPECT_LE(blueColumns.size(), 1u);
}

TEST_F(SchemeContrast, TheSolarSystemListFollowsTheWhiteSchemeAfterNightVision) {
    OnNightVisionToggled(app);  // on
    Refresh();
    OnNightVisionToggled(app);  // off
    Refresh();
    ToWhite();
    auto* list = form->findChild<QListWidget*>("solarSystemList");
    ASSERT_NE(list, nullptr);
    const Ink ink = InkOn(Grab(*list));
    EXPECT_EQ(ink.background, 0xFFFFFFu) << Text(ink.background);
    EXPECT_GE(ink.contrast, 4.5) << Text(ink.ink) << " on " << Text(ink.background);
}

}  // namespace
}  // namespace nocta::testing
