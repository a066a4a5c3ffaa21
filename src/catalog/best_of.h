// Best of the Sky and the matches file.
#pragma once

namespace nocta {

struct App;

void BestOf_Click(App& app);
void WriteMatchButton_Click(App& app);

}  // namespace nocta
