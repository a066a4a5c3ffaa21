// Load window's "Load From GPS Device" when the GPS port is mapped to gpsd
// ("gpsd://HOST:PORT"): place and time from gpsd's first fix.
#pragma once

#include <string>

namespace nocta {

struct App;
class Desktop;

// How long to wait for a fix, in seconds: NOCTA_GPSD_WAIT when set (1 to
// 3600), else 60.
int GpsdFixWaitSeconds(Desktop& desktop);

void GpsdLoad(App& app, const std::string& mapping);

}  // namespace nocta
