// Rise, transit and set of the current object.
#pragma once

namespace nocta {

struct App;

void ComputeRiseTransitSet(App& app);
void RiseTime_Change(App& app);
void TransitTime_Change(App& app);
void SetTime_Change(App& app);

}  // namespace nocta
