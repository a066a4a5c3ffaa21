#include "actions/slew_watch.h"

#include <cmath>

#include "actions/scope_families.h"
#include "actions/scope_port.h"
#include "devices/conversation.h"
#include "state/app.h"
#include "state/comm_io.h"
#include "state/current_object.h"
#include "state/main_window_model.h"
#include "state/script_run.h"
#include "state/telescope_settings.h"

namespace nocta {

namespace {

// About six minutes of refresh ticks: a slew still reported after that is no longer watched.
constexpr int kMaxWatchedTicks = 400;

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void Show(App& app, SlewPhase phase) {
    app.state.slew.phase = phase;
    app.mainWindow.generalNote.caption = SlewNote(app);
}

}  // namespace

SlewPhase AskSerialSlewPhase(App& app, const ScopeFamily& family) {
    SlewWatch& w = app.state.slew;
    if (!OpenScopePort(app, family.lineSettings, true)) return SlewPhase::None;
    SlewReport report = AskSerialSlewing(LinkFor(app), family.slewQuestion);
    CloseScopePort(app);
    if (report == SlewReport::Slewing) {
        w.sawSlewing = true;
        return SlewPhase::Slewing;
    }
    // Not slewing without ever having been seen slewing says nothing about the target.
    if (report == SlewReport::NotSlewing && w.sawSlewing) return SlewPhase::OnTarget;
    return SlewPhase::None;
}

std::string SlewNote(const App& app) {
    const SlewWatch& w = app.state.slew;
    switch (w.phase) {
        case SlewPhase::Slewing: return "Telescope slewing to " + w.target + " ...";
        case SlewPhase::OnTarget: return "Telescope on target: " + w.target;
        case SlewPhase::Stopped: return "Telescope stopped before reaching " + w.target;
        case SlewPhase::Alert:
            return "Telescope slew to " + w.target + " ended in an alert" + (w.alert.empty() ? "" : ": " + w.alert);
        case SlewPhase::None: break;
    }
    return "";
}

void StartSlewWatch(App& app) {
    ProgramState& s = app.state;
    SlewWatch& w = s.slew;
    w = SlewWatch{};
    if (!FamilyOf(s.telescope.protocol).slewPhase) return;
    w.protocol = s.telescope.protocol;
    w.target = Trimmed(s.object.name1);
    if (w.target.empty()) w.target = "the object";
    w.raHours = s.object.position.raHours + s.object.position.raMinutes / 60;
    const double dec = std::fabs(s.object.position.decDegrees) + s.object.position.decMinutes / 60;
    w.decDegrees = s.object.position.decDegrees < 0 || s.object.position.decSign < 0 ? -dec : dec;
    Show(app, SlewPhase::Slewing);
}

void WatchSlew(App& app) {
    ProgramState& s = app.state;
    SlewWatch& w = s.slew;
    if (w.phase != SlewPhase::Slewing || w.asking || s.script.active || app.comm.IsOpen(kScopeSlot)) return;
    if (s.telescope.protocol != w.protocol || ++w.ticks > kMaxWatchedTicks) {
        w.phase = SlewPhase::None;  // another telescope chosen, or a slew that never ends: the note stays
        return;
    }
    w.asking = true;
    const ScopeFamily& family = FamilyOf(w.protocol);
    SlewPhase phase = family.slewPhase(app, family);
    w.asking = false;
    if (phase == SlewPhase::Slewing) return;
    // A telescope that cannot be asked, or cannot tell, takes its note away: it would claim too much.
    if (phase == SlewPhase::None) {
        if (app.mainWindow.generalNote.caption == SlewNote(app)) app.mainWindow.generalNote.caption.clear();
        w.phase = SlewPhase::None;
        return;
    }
    if (phase != SlewPhase::Alert) w.alert.clear();
    Show(app, phase);
}

}  // namespace nocta
