#include "catalog/search.h"

#include "app/app.h"

namespace nocta {

void ResetSearch(App& app) {
    auto& s = app.state;
    s.MatchCount = 0;
    s.MatchCursor = 0;
    s.CatalogOpen = false;
    s.EndOfCatalog = false;
    s.BestOfMode = false;
    app.form1.NextMatchButton.visible = false;
    app.form1.NextMatchButton.enabled = false;
    app.form1.WriteMatchButton.visible = false;
    app.form1.WriteMatchButton.enabled = false;
}

void SimpleSearch_Click(App& app) {
}

void DetailedSearch_Click(App& app) {
}

void NextMatchButton_Click(App& app) {
}

void PreviousMatch_Click(App& app) {
}

}  // namespace nocta
