#include "actions/night_vision.h"

#include <exception>
#include <system_error>

#include "actions/main_window_actions.h"
#include "actions/window_colours.h"
#include "kernel/night_palette.h"
#include "kernel/text_numbers.h"
#include "state/app.h"
#include "state/appearance.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/platform.h"
#include "views/main_window.h"

namespace nocta {

namespace {

constexpr Colour kRed = 192, kYellow = 65535, kRedDialog = 255;
constexpr Colour kWhite = 16777215, kWhiteText = 64;
// Night vision draws red text on near-black (the palette's window colours).
constexpr Colour kNight = kNightBackground;

void ApplyPalette(ColourScheme& scheme, const std::vector<Colour>& colours) {
    if (!colours.empty()) scheme.Apply(WindowPalette{colours});
}

void SwitchNightVision(App& app) {
    auto& s = app.state;
    const Colour oldFore = s.appearance.foreColour, oldBack = s.appearance.dialogBackColour;
    if (s.appearance.nightVision) {
        s.appearance.nightVision = false;
        s.appearance.foreColour = s.appearance.savedForeColour;
        s.appearance.backColour = s.appearance.savedBackColour;
        s.appearance.dialogBackColour = s.appearance.savedDialogBackColour;
        ApplyPalette(app.platform.colours, s.appearance.savedWindowPalette);
    } else {
        s.appearance.nightVision = true;
        s.appearance.savedForeColour = app.mainWindow.title.foreColour;
        s.appearance.savedBackColour = s.appearance.backColour;
        s.appearance.savedDialogBackColour = s.appearance.dialogBackColour;
        s.appearance.foreColour = kSystemWindowText;
        s.appearance.dialogBackColour = kNight;
        s.appearance.backColour = kNight;
        std::vector<uint32_t> night(s.appearance.nightSysColors.begin(), s.appearance.nightSysColors.end());
        app.platform.colours.Apply(app.platform.colours.FromSystemColours(night));
    }
    RecolourWindows(app, oldFore, oldBack);
}

}  // namespace

void FillNightPalette(Appearance& appearance) { appearance.nightSysColors = NightSystemColours(); }

void SaveDesktopColours(Appearance& appearance, ColourScheme& scheme) {
    for (int i = 0; i <= 24; ++i) appearance.sysColorIndexes[static_cast<std::size_t>(i)] = i;
    appearance.savedWindowPalette = scheme.Current().colours;
}

void RestoreDesktopColours(const Appearance& appearance, ColourScheme& scheme) {
    ApplyPalette(scheme, appearance.savedWindowPalette);
}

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

void OnNightVisionToggled(App& app) {
    ToggleRedScreen(app);
    auto& check = app.mainWindow.nightVision;
    check.checked = app.state.appearance.nightVision;
    check.control.tooltip = app.state.appearance.nightVision ? "Click to return the screen to normal colors"
                                                             : "Click to darken the screen for night vision";
}

void OnTitleClicked(App& app) {
    auto& s = app.state;
    auto& f = app.mainWindow;
    if (s.appearance.nightVision) {
        app.platform.dialogs.MessageBox("Color Change Not Allowed when Night Vision Set", MessageButtons::Ok);
        return;
    }
    const bool toRed = f.backColour != kRed;
    if (toRed) f.nightVision.control.visible = true;
    const std::string question = std::string("Change Background Color to ") + (toRed ? "Red?" : "White?");
    if (app.platform.dialogs.MessageBox(question, MessageButtons::OkCancel) == MessageAnswer::Ok) {
        f.nightVision.control.visible = toRed;
        s.appearance.backColour = toRed ? kRed : kWhite;
        s.appearance.dialogBackColour = toRed ? kRedDialog : kWhite;
        s.appearance.foreColour = toRed ? kYellow : kWhiteText;
        s.files.configChanged = true;
    }
    RefreshAll(app);
}

}  // namespace nocta
