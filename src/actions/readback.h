// Reading the telescope's pointing as the current object (the object-entry
// window's "Load Position from Scope").
#pragma once

#include "kernel/scope_protocol.h"

namespace nocta {

struct App;

// Celestron's hex family ("J" then "E") and Meade's ("#:GR#", "#:GD#"); true when
// the position was read and stored. Progress goes to the entry window's progress label.
bool CelestronLoad(App& app);
bool MeadeLoad(App& app);
// Whether the family can say where it points (its read-back).
bool ScopeReportsPosition(ScopeProtocol protocol);
// The one the telescope family calls for; false for families without a read-back.
bool LoadPositionFromScope(App& app);

}  // namespace nocta
