// Reading the telescope's pointing as the current object (the object-entry
// window's "Load Position from Scope").
#pragma once

#include "kernel/scope_protocol.h"

namespace nocta {

struct App;
struct Equatorial;
struct ProgramState;

// Celestron's hex family ("J" then "E") and Meade's ("#:GR#", "#:GD#"); true when
// the position was read and stored. Progress goes to the entry window's progress label.
bool CelestronLoad(App& app);
bool MeadeLoad(App& app);
// A telescope's position (of date) becomes the current object, of no body; in precise mode
// it is the apparent place itself, nothing precessed back.
void TakeScopePosition(ProgramState& s, const Equatorial& position);
// Whether the family can say where it points (its read-back).
bool ScopeReportsPosition(ScopeProtocol protocol);
// The one the telescope family calls for; false for families without a read-back.
bool LoadPositionFromScope(App& app);

}  // namespace nocta
