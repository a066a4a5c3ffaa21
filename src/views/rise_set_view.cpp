#include "views/rise_set_view.h"

#include "state/app.h"
#include "state/appearance.h"
#include "state/controls.h"
#include "state/current_object.h"
#include "state/main_window_model.h"

namespace nocta {

namespace {

void ShowLine(ControlModel& label, const ProgramState& s, const std::string& caption, bool shown) {
    label.caption = caption;
    label.backColour = s.appearance.backColour;
    label.foreColour = shown ? s.appearance.foreColour : s.appearance.backColour;
}

}  // namespace

void ShowRiseTime(App& app) {
    const ProgramState& s = app.state;
    const bool shown = s.object.source != ObjectSource::None && s.object.riseSetValid;
    ShowLine(app.mainWindow.riseLabel, s, s.object.risePrefix + s.object.riseText, shown);
}

void ShowTransitTime(App& app) {
    const ProgramState& s = app.state;
    const bool shown = s.object.source != ObjectSource::None && s.object.riseSetValid;
    ShowLine(app.mainWindow.transitLabel, s, s.object.transitPrefix + s.object.transitText, shown);
}

void ShowSetTime(App& app) {
    const ProgramState& s = app.state;
    const bool shown = s.object.source != ObjectSource::None && s.object.riseSetValid && s.object.setText != "Never";
    ShowLine(app.mainWindow.setLabel, s, s.object.setPrefix + s.object.setText, shown);
}

}  // namespace nocta
