#include "actions/slew_watch.h"

#include <cmath>

#include "actions/scope_families.h"
#include "actions/scope_port.h"
#include "devices/conversation.h"
#include "state/app.h"
#include "state/comm_io.h"
#include "state/current_object.h"
#include "state/main_window_model.h"
#include "state/platform.h"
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

void Show(SlewWatch& w, std::string& note, SlewPhase phase) {
    w.phase = phase;
    note = SlewNote(w);
}

}  // namespace

SlewPhase AskSerialSlewPhase(const SlewQuestionLink& link, const ScopeFamily& family) {
    SlewWatch& w = link.watch;
    if (!OpenScopePort(link.comm, link.telescope.comPort, family.lineSettings, nullptr)) return SlewPhase::None;
    SlewReport report = AskSerialSlewing({link.comm, link.events, {}}, family.slewQuestion);
    CloseScopePort(link.comm);
    if (report == SlewReport::Slewing) {
        w.sawSlewing = true;
        return SlewPhase::Slewing;
    }
    // Not slewing without ever having been seen slewing says nothing about the target.
    if (report == SlewReport::NotSlewing && w.sawSlewing) return SlewPhase::OnTarget;
    return SlewPhase::None;
}

std::string SlewNote(const SlewWatch& w) {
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

void StartSlewWatch(SlewWatch& w, ScopeProtocol protocol, const std::string& objectName, const Equatorial& position,
                    std::string& note) {
    w = SlewWatch{};
    if (!FamilyOf(protocol).slewPhase) return;
    w.protocol = protocol;
    w.target = Trimmed(objectName);
    if (w.target.empty()) w.target = "the object";
    w.raHours = position.raHours + position.raMinutes / 60;
    const double dec = std::fabs(position.decDegrees) + position.decMinutes / 60;
    w.decDegrees = position.decDegrees < 0 || position.decSign < 0 ? -dec : dec;
    Show(w, note, SlewPhase::Slewing);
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
    SlewPhase phase = family.slewPhase({app.comm, app.platform.events, s.telescope, w}, family);
    w.asking = false;
    if (phase == SlewPhase::Slewing) return;
    // A telescope that cannot be asked, or cannot tell, takes its note away: it would claim too much.
    if (phase == SlewPhase::None) {
        if (app.mainWindow.generalNote.caption == SlewNote(w)) app.mainWindow.generalNote.caption.clear();
        w.phase = SlewPhase::None;
        return;
    }
    if (phase != SlewPhase::Alert) w.alert.clear();
    Show(w, app.mainWindow.generalNote.caption, phase);
}

}  // namespace nocta
