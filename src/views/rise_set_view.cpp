#include "views/rise_set_view.h"

#include <string>

#include "state/appearance.h"
#include "state/controls.h"
#include "state/current_object.h"

namespace nocta {

namespace {

void ShowLine(ControlModel& label, const Appearance& look, const std::string& caption, bool shown) {
    label.caption = caption;
    label.backColour = look.backColour;
    label.foreColour = shown ? look.foreColour : look.backColour;
}

bool TimesShown(const CurrentObject& object) { return object.source != ObjectSource::None && object.riseSetValid; }

}  // namespace

void ShowRiseTime(const CurrentObject& object, const Appearance& look, ControlModel& label) {
    ShowLine(label, look, object.risePrefix + object.riseText, TimesShown(object));
}

void ShowTransitTime(const CurrentObject& object, const Appearance& look, ControlModel& label) {
    ShowLine(label, look, object.transitPrefix + object.transitText, TimesShown(object));
}

void ShowSetTime(const CurrentObject& object, const Appearance& look, ControlModel& label) {
    ShowLine(label, look, object.setPrefix + object.setText, TimesShown(object) && object.setText != "Never");
}

}  // namespace nocta
