// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "catalog/best_of.h"

#include "app/app.h"

namespace nocta {

void BestOf_Click(App& app) {
}

void WriteMatchButton_Click(App& app) {
}

}  // namespace nocta
