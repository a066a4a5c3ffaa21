// Best of the Sky and the matches file.
#pragma once

namespace nocta {

struct App;

void OnBestOfTheSky(App& app);
void OnSaveMatches(App& app);

}  // namespace nocta
