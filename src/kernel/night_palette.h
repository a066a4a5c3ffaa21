// The night palette: red on near-black, nothing with green or blue, text
// readable against its background. Pure data and arithmetic.
#pragma once

#include <array>
#include <cstdint>

#include <cstdint>

namespace nocta {

// Window and secondary-window background, and the text drawn on it.
inline constexpr std::uint32_t kNightBackground = 0x00000E;  // (14, 0, 0)
inline constexpr std::uint32_t kNightText = 0x0000D8;        // (216, 0, 0)
// The most green or blue any pixel may carry in night vision.
inline constexpr int kNightMaxGreenBlue = 0x20;
// Text against its background, at least.
inline constexpr double kNightMinContrast = 3.0;

// The night palette by system colour index 0 to 24 (0x00BBGGRR).
const std::array<std::uint32_t, 25>& NightSystemColours();

// Relative luminance of a colour (sRGB, 0 to 1) and the contrast ratio of two
// colours, (L1 + 0.05) / (L2 + 0.05) with L1 the lighter: 1 to 21.
double RelativeLuminance(int red, int green, int blue);
double ContrastRatio(std::uint32_t a, std::uint32_t b);

// The text/background pairs of the night palette that carry readable text
// (window, buttons, menus, selection, tooltips, title bar), by system colour index.
struct TextPair {
    int text, background;
};
const std::array<TextPair, 6>& NightTextPairs();

}  // namespace nocta
