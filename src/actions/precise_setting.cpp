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

void ShowPrecisePositions(App& app) {
    auto& f = app.mainWindow;
    const bool on = app.state.precise.on;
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

void SetPrecisePositions(App& app, bool on, bool remember) {
    ProgramState& s = app.state;
    if (s.precise.on != on) {
        s.precise.on = on;
        if (remember) s.files.configChanged = true;
        if (s.object.source != ObjectSource::None) {
            ComputeTimes(s);
            if (s.object.body >= Body::Sun) {
                ComputeSolarSystemObject(app.state);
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
    ShowPrecisePositions(app);
}

void OnPrecisePositionsToggled(App& app) { SetPrecisePositions(app, !app.state.precise.on); }

}  // namespace nocta
