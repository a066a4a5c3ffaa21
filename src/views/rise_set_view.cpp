#include "views/rise_set_view.h"

#include "state/app.h"

namespace nocta {

namespace {

void ShowLine(ControlModel& label, const ProgramState& s, const std::string& caption, bool shown) {
    label.caption = caption;
    label.backColour = s.BackColour;
    label.foreColour = shown ? s.ForeColour : s.BackColour;
}

}  // namespace

void ShowRiseTime(App& app) {
    const ProgramState& s = app.state;
    const bool shown = s.ObjectStatus != ObjectSource::None && s.RiseSetValid;
    ShowLine(app.mainWindow.riseLabel, s, s.RisePrefix + s.RiseText, shown);
}

void ShowTransitTime(App& app) {
    const ProgramState& s = app.state;
    const bool shown = s.ObjectStatus != ObjectSource::None && s.RiseSetValid;
    ShowLine(app.mainWindow.transitLabel, s, s.TransitPrefix + s.TransitText, shown);
}

void ShowSetTime(App& app) {
    const ProgramState& s = app.state;
    const bool shown = s.ObjectStatus != ObjectSource::None && s.RiseSetValid && s.SetText != "Never";
    ShowLine(app.mainWindow.setLabel, s, s.SetPrefix + s.SetText, shown);
}

}  // namespace nocta
