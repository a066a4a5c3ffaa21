// Slewing the telescope to the current object.
#pragma once

namespace nocta {

struct App;

void Command1_Click(App& app);  // GoTo button

}  // namespace nocta
