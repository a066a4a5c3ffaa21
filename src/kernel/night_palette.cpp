#include "kernel/night_palette.h"

#include <algorithm>
#include <cmath>

namespace nocta {

namespace {

constexpr std::uint32_t Red(int value) { return static_cast<std::uint32_t>(value); }

constexpr std::array<std::uint32_t, 25> kPalette{
    Red(0x30),         // 0 scroll bar
    Red(0),            // 1 desktop background
    Red(0x40),         // 2 active title bar
    Red(0x20),         // 3 inactive title bar
    kNightBackground,  // 4 menu background
    kNightBackground,  // 5 window background
    Red(0x40),         // 6 window frame
    kNightText,        // 7 menu text
    kNightText,        // 8 window text
    kNightText,        // 9 title bar text
    Red(0x40),         // 10 active border
    Red(0x20),         // 11 inactive border
    Red(0),            // 12 application workspace
    Red(0x60),         // 13 selection highlight
    Red(0xFF),         // 14 highlighted text (and links)
    Red(0x2A),         // 15 button face
    Red(0x08),         // 16 button shadow
    Red(0x58),         // 17 grey (disabled) text: dim, so a disabled control looks it
    kNightText,        // 18 button text
    Red(0x80),         // 19 inactive title bar text
    Red(0x60),         // 20 button highlight
    Red(0),            // 21 3D dark shadow
    Red(0x40),         // 22 3D light
    kNightText,        // 23 tooltip text
    Red(0x1C),         // 24 tooltip background
};

constexpr std::array<TextPair, 6> kTextPairs{{{8, 5}, {18, 15}, {7, 4}, {14, 13}, {23, 24}, {9, 2}}};

double Linear(int channel) {
    double c = std::clamp(channel, 0, 255) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

const std::array<std::uint32_t, 25>& NightSystemColours() { return kPalette; }

const std::array<TextPair, 6>& NightTextPairs() { return kTextPairs; }

double RelativeLuminance(int red, int green, int blue) {
    return 0.2126 * Linear(red) + 0.7152 * Linear(green) + 0.0722 * Linear(blue);
}

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
    auto luminance = [](std::uint32_t c) {
        return RelativeLuminance(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                 static_cast<int>((c >> 16) & 0xFF));
    };
    double la = luminance(a), lb = luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

}  // namespace nocta
