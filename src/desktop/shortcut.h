// The launcher on the user's desktop made at the first run.
#pragma once

namespace nocta {

struct App;

void CreateDesktopShortcut(App& app);

}  // namespace nocta
