// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "telescope/goto.h"

#include "app/app.h"

namespace nocta {

void Command1_Click(App& app) {
}

}  // namespace nocta
