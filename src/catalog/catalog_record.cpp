// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "catalog/catalog_record.h"

#include "app/app.h"

namespace nocta {

void LoadCatalogRecord(App& app, const std::string& record) {
}

void ReadCatalogHeader(App& app) {
}

bool OpenCatalog(App& app) {
    return false;
}

bool AppendCurrentObject(App& app) {
    return false;
}

}  // namespace nocta
