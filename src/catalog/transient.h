// Transient catalogs: hourly positions looked up by the clock.
#pragma once

namespace nocta {

struct App;

// Replaces the current object by the transient record of the current UT hour.
void UpdateFromTransientCatalog(App& app);

}  // namespace nocta
