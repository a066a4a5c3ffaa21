// Name matching and the sequential catalog search.
#pragma once

#include "app/controls.h"

namespace nocta {

struct App;

// The Searching window with its Cancel button.
struct SearchingModel {
    WindowModel window;
};

// What a search keeps between Next Match calls.
struct SearchSession {
};

// Ends any search in progress: match list emptied, Next Match and Save Matches hidden.
void ResetSearch(App& app);

}  // namespace nocta

namespace nocta {
void SimpleSearch_Click(App& app);
void DetailedSearch_Click(App& app);
void NextMatchButton_Click(App& app);
void PreviousMatch_Click(App& app);
}  // namespace nocta
