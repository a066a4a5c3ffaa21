// Slewing the telescope to the current object.
#pragma once

namespace nocta {

struct App;

// Sends the current object to the telescope; true when every command was written.
bool GoToObject(App& app);

}  // namespace nocta
