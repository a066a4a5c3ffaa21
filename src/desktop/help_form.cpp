// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "desktop/help_form.h"

#include "app/app.h"

namespace nocta {

void Help_Click(App& app) {
}

}  // namespace nocta
