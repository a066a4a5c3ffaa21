#include "desktop/night_vision.h"

#include <exception>
#include <system_error>

#include "app/app.h"
#include "app/main_window.h"
#include "common/text_numbers.h"
#include "desktop/night_palette.h"
#include "desktop/window_colours.h"

namespace nocta {

namespace {

constexpr Colour kRed = 192, kYellow = 65535, kRedDialog = 255;
constexpr Colour kWhite = 16777215, kWhiteText = 64;
// Night vision draws red text on near-black (the palette's window colours).
constexpr Colour kNight = kNightBackground;

void ApplyPalette(App& app, const std::vector<Colour>& colours) {
    if (!colours.empty()) app.platform.colours.Apply(WindowPalette{colours});
}

void SwitchNightVision(App& app) {
    auto& s = app.state;
    const Colour oldFore = s.ForeColour, oldBack = s.DialogBackColour;
    if (s.NightVision) {
        s.NightVision = false;
        s.ForeColour = s.SavedForeColour;
        s.BackColour = s.SavedBackColour;
        s.DialogBackColour = s.SavedDialogBackColour;
        ApplyPalette(app, s.SavedWindowPalette);
    } else {
        s.NightVision = true;
        s.SavedForeColour = app.form1.Label1.foreColour;
        s.SavedBackColour = s.BackColour;
        s.SavedDialogBackColour = s.DialogBackColour;
        s.ForeColour = kSystemWindowText;
        s.DialogBackColour = kNight;
        s.BackColour = kNight;
        std::vector<uint32_t> night(s.NightSysColors.begin(), s.NightSysColors.end());
        app.platform.colours.Apply(app.platform.colours.FromSystemColours(night));
    }
    RecolourWindows(app, oldFore, oldBack);
}

}  // namespace

void FillNightPalette(App& app) { app.state.NightSysColors = NightSystemColours(); }

void SaveDesktopColours(App& app) {
    auto& s = app.state;
    for (int i = 0; i <= 24; ++i) s.SysColorIndexes[static_cast<std::size_t>(i)] = i;
    s.SavedWindowPalette = app.platform.colours.Current().colours;
}

void RestoreDesktopColours(App& app) { ApplyPalette(app, app.state.SavedWindowPalette); }

void ToggleRedScreen(App& app) {
    try {
        SwitchNightVision(app);
    } catch (const std::system_error& e) {
        app.platform.dialogs.MessageBox(std::string(e.what()) + " - " + TextOfNumber(e.code().value()),
                                        MessageButtons::Ok);
    } catch (const std::exception& e) {
        app.platform.dialogs.MessageBox(std::string(e.what()) + " - " + TextOfNumber(0), MessageButtons::Ok);
    }
}

void Check1_Click(App& app) {
    ToggleRedScreen(app);
    auto& check = app.form1.Check1;
    check.checked = app.state.NightVision;
    check.control.tooltip = app.state.NightVision ? "Click to return the screen to normal colors"
                                                  : "Click to darken the screen for night vision";
}

void Label1_Click(App& app) {
    auto& s = app.state;
    auto& f = app.form1;
    if (s.NightVision) {
        app.platform.dialogs.MessageBox("Color Change Not Allowed when Night Vision Set", MessageButtons::Ok);
        return;
    }
    const bool toRed = f.backColour != kRed;
    if (toRed) f.Check1.control.visible = true;
    const std::string question = std::string("Change Background Color to ") + (toRed ? "Red?" : "White?");
    if (app.platform.dialogs.MessageBox(question, MessageButtons::OkCancel) == MessageAnswer::Ok) {
        f.Check1.control.visible = toRed;
        s.BackColour = toRed ? kRed : kWhite;
        s.DialogBackColour = toRed ? kRedDialog : kWhite;
        s.ForeColour = toRed ? kYellow : kWhiteText;
        s.ConfigChanged = true;
    }
    Form_Load(app);
}

}  // namespace nocta
