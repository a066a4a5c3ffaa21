#include "actions/precise_setting.h"

#include "state/app.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/precise_positions.h"
#include "state/solar_system.h"
#include "state/transforms.h"

namespace nocta {

namespace {

constexpr const char* kPreciseCaptionMark = "  [Precise positions]";

}  // namespace

void ShowPrecisePositions(MainWindowModel& f, bool on) {
    f.precisePositions.checked = on;
    f.precisePositions.control.tooltip = on ? "Positions are apparent places of date for your place (IAU 2006/2000A, "
                                              "aberration, parallax); click for the "
                                              "classic positions"
                                            : "Click for apparent places of date for your place, to the arcsecond (IAU "
                                              "2006/2000A, aberration, parallax)";
    std::string caption = f.caption;
    if (auto at = caption.find(kPreciseCaptionMark); at != std::string::npos) caption.erase(at);
    f.caption = on ? caption + kPreciseCaptionMark : caption;
}

void SetPrecisePositions(ProgramState& s, MainWindowModel& f, bool on, bool remember) {
    if (s.precise.on != on) {
        s.precise.on = on;
        if (remember) s.files.configChanged = true;
        if (s.object.source != ObjectSource::None) {
            ComputeTimes(s);
            if (s.object.body >= Body::Sun) {
                ComputeSolarSystemObject(s);
            } else {
                // From the place as it was given, not from the other mode's place of date.
                RememberGivenPlace(s);
                RestoreGivenPlace(s);
                s.object.precessToEpoch = s.clock.epochOfDate;
                PrecessCurrentObject(s);
            }
            ComputeAltAz(s);
            s.object.riseSetValid = false;
        }
    }
    ShowPrecisePositions(f, s.precise.on);
}

void OnPrecisePositionsToggled(App& app) { SetPrecisePositions(app.state, app.mainWindow, !app.state.precise.on); }

}  // namespace nocta
