// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "files/observing_log.h"

#include "app/app.h"

namespace nocta {

void Command7_Click(App& app) {
}

}  // namespace nocta
