#include "state/program_state.h"

#include <memory>
#include <utility>

#include "state/appearance.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/entry_target.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/platform.h"
#include "state/precise_positions.h"
#include "state/script_run.h"
#include "state/search_state.h"
#include "state/slew_watch.h"
#include "state/solar_scratch.h"
#include "state/telescope_settings.h"

namespace nocta {

struct ProgramState::Parts {
    ProgramFiles files;
    Observer observer;
    ClockState clock;
    CurrentObject object;
    SolarScratch solar;
    SearchState search;
    TelescopeSettings telescope;
    Appearance appearance;
    ScriptRun script;
    EntryTarget entry;
    PrecisePositions precise;
    SlewWatch slew;
};

ProgramState::ProgramState(std::unique_ptr<Parts> parts)
    : parts_(std::move(parts)),
      files(parts_->files),
      observer(parts_->observer),
      clock(parts_->clock),
      object(parts_->object),
      solar(parts_->solar),
      search(parts_->search),
      telescope(parts_->telescope),
      appearance(parts_->appearance),
      script(parts_->script),
      entry(parts_->entry),
      precise(parts_->precise),
      slew(parts_->slew) {}

ProgramState::ProgramState() : ProgramState(std::make_unique<Parts>()) {}

ProgramState::ProgramState(const ProgramState& other) : ProgramState(std::make_unique<Parts>(*other.parts_)) {
    exitRequested = other.exitRequested;
    exitCode = other.exitCode;
}

ProgramState& ProgramState::operator=(const ProgramState& other) {
    *parts_ = *other.parts_;
    exitRequested = other.exitRequested;
    exitCode = other.exitCode;
    return *this;
}

ProgramState::~ProgramState() = default;

void EndProgram(ProgramState& s, RefreshTimer& timer, int code) {
    s.exitRequested = true;
    s.exitCode = code;
    timer.Stop();
}

}  // namespace nocta
