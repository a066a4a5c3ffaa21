// The catalog-selection window (CatalogSelect) and catalog creation.
#pragma once

#include "app/controls.h"

namespace nocta {

struct CatalogSelectModel {
    WindowModel window;
};

}  // namespace nocta

namespace nocta {
struct App;
void CatalogButton_Click(App& app);
}  // namespace nocta
