// The main window's GoTo button, and the GoTo it and scripts share.
#pragma once

#include <string>

namespace nocta {

struct App;

void OnGoTo(App& app);
// The current object to the chosen telescope: a serial family or the INDI
// mount. The caller has made the refusals and the Sun warning. `failure`, when
// given, receives what the INDI mount or its server said when it did not take the GoTo.
bool GoToCurrentObject(App& app, std::string* failure = nullptr);

}  // namespace nocta
