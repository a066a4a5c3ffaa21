// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "catalog/catalog_select.h"

#include "app/app.h"

namespace nocta {

void CatalogButton_Click(App& app) {
}

}  // namespace nocta
