// The main window's GoTo button, and the GoTo it and scripts share.
#pragma once

namespace nocta {

struct App;

void OnGoTo(App& app);
// The current object to the chosen telescope: a serial family or the INDI
// mount. The caller has made the refusals and the Sun warning.
bool GoToCurrentObject(App& app);

}  // namespace nocta
