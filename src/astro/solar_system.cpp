// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "astro/solar_system.h"

#include "app/app.h"

namespace nocta {

void FillSolarSystemTables(ProgramState& s) {
}

void ComputeSolarSystemObject(App& app) {
}

void List1_Click(App& app, int body) {
}

}  // namespace nocta
