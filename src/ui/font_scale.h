// Type that grows with the main window: the numbers read at a glance stay
// readable from the eyepiece when the window is made large.
#pragma once

#include <QSize>

namespace nocta::ui {

// The main window's designed size; fonts are at their own size there.
inline constexpr int kDesignedWidth = 1100, kDesignedHeight = 720;

// Factor for the fonts at window size `now`: the smaller of the width and
// height ratios to the designed size, never below 1 (a small window keeps its
// type) and at most 3.
double FontScaleFor(const QSize& now, const QSize& designed = QSize(kDesignedWidth, kDesignedHeight));

}  // namespace nocta::ui
