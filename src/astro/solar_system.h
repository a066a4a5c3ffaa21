// The Sun, the Moon and the planets as the current object.
#pragma once

#include "app/program_state.h"

namespace nocta {

struct App;

// Element tables of the Sun, Moon and planets.
void FillSolarSystemTables(ProgramState& s);
// Recomputes the selected Sun, Moon or planet (CurrentObjectKind >= 0).
void ComputeSolarSystemObject(App& app);
// Solar System list click: body number 0 to 9.
void List1_Click(App& app, int body);

}  // namespace nocta
