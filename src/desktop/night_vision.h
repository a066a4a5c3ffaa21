// Red and white schemes, night vision.
#pragma once

namespace nocta {

struct App;

void FillNightPalette(App& app);
void SaveDesktopColours(App& app);
void RestoreDesktopColours(App& app);
void ToggleRedScreen(App& app);
void Check1_Click(App& app);
void Label1_Click(App& app);

}  // namespace nocta
