// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "telescope/scope_form.h"

#include "app/app.h"

namespace nocta {

void Scope_Click(App& app) {
}

double DecodeScopeModel(App& app, double modelCode) {
    return 0;
}

}  // namespace nocta
