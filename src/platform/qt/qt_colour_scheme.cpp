// PLACEHOLDER: palette mapping until night vision is written.
#include "platform/qt/qt_colour_scheme.h"

namespace nocta {

WindowPalette QtColourScheme::Current() { return {}; }
void QtColourScheme::Apply(const WindowPalette&) {}
WindowPalette QtColourScheme::FromSystemColours(const std::vector<uint32_t>& systemColours) { return {systemColours}; }

}  // namespace nocta
