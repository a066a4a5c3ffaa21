// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "catalog/transient.h"

#include "app/app.h"

namespace nocta {

void UpdateFromTransientCatalog(App& app) {
}

}  // namespace nocta
