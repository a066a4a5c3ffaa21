// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "catalog/data_entry.h"

#include "app/app.h"

namespace nocta {

void LatitudeButton_Click(App& app) {
}

void LongitudeButton_Click(App& app) {
}

void ObjectButton_Click(App& app) {
}

void AddObject_Click(App& app) {
}

}  // namespace nocta
