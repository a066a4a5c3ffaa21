// The observing log and the script command log (NOCTALOG.TXT).
#pragma once

#include <string>

namespace nocta {

struct App;

void Command7_Click(App& app);  // Observing Log button

}  // namespace nocta
