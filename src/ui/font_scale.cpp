#include "ui/font_scale.h"

#include <algorithm>

namespace nocta::ui {

double FontScaleFor(const QSize& now, const QSize& designed) {
    if (designed.width() <= 0 || designed.height() <= 0) return 1;
    double scale = std::min(static_cast<double>(now.width()) / designed.width(),
                            static_cast<double>(now.height()) / designed.height());
    // Steps of a twentieth, so a window dragged a pixel does not relayout everything.
    scale = std::clamp(scale, 1.0, 3.0);
    return static_cast<int>(scale * 20) / 20.0;
}

}  // namespace nocta::ui
