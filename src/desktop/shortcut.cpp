// PLACEHOLDER: empty bodies so the program links until this module is written.
#include "desktop/shortcut.h"

#include "app/app.h"

namespace nocta {

void CreateDesktopShortcut(App& app) {
}

}  // namespace nocta
