// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "astro/rise_set.h"

#include "app/app.h"

namespace nocta {

void ComputeRiseTransitSet(App& app) {
}

void RiseTime_Change(App& app) {
}

void TransitTime_Change(App& app) {
}

void SetTime_Change(App& app) {
}

}  // namespace nocta
