// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "desktop/night_vision.h"

#include "app/app.h"

namespace nocta {

void FillNightPalette(App& app) {
}

void SaveDesktopColours(App& app) {
}

void RestoreDesktopColours(App& app) {
}

void ToggleRedScreen(App& app) {
}

void Check1_Click(App& app) {
}

void Label1_Click(App& app) {
}

}  // namespace nocta
