// The main window says while the telescope slews, and when the slew is over,
// for the families whose row has a slew phase (the INDI mount from its
// coordinates' state, Meade and Celestron NexStar by asking at each refresh).
// Other families, and scripts (the window is hidden), are not watched.
#pragma once

#include <string>

#include "state/slew_watch.h"

namespace nocta {

struct App;
struct Equatorial;
struct ScopeFamily;
struct SlewQuestionLink;

// The general note of each watched phase; empty for none.
std::string SlewNote(const SlewWatch& w);

// After a GoTo from the window that the telescope took: watches the slew of `protocol`'s
// telescope to `objectName` at `position` (of date) and puts its note in `note`, for
// a family that can tell its slew; otherwise only clears the watch.
void StartSlewWatch(SlewWatch& w, ScopeProtocol protocol, const std::string& objectName, const Equatorial& position,
                    std::string& note);

// A serial family's slew phase: its question on slot 3 of the chosen port, quietly.
SlewPhase AskSerialSlewPhase(const SlewQuestionLink& link, const ScopeFamily& family);

// At each refresh tick: asks the telescope while its slew is watched, and
// puts the note up when the phase changes. Never while a conversation runs.
void WatchSlew(App& app);

}  // namespace nocta
