#include "platform/qt/qt_colour_scheme.h"

#include <QApplication>
#include <QToolTip>

#include <array>

namespace nocta {

namespace {

constexpr std::array<QPalette::ColorGroup, 3> kGroups{QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// Each role and the system colour (index 0 to 24) that means it; text roles
// take the grey text colour in the disabled group.
struct RoleSource {
    QPalette::ColorRole role;
    int systemColour;
    bool greyWhenDisabled;
};

constexpr std::array<RoleSource, 20> kRoles{{
    {QPalette::Window, 5, false},           // window background
    {QPalette::Base, 5, false},
    {QPalette::AlternateBase, 5, false},
    {QPalette::WindowText, 8, true},        // window text
    {QPalette::Text, 8, true},
    {QPalette::PlaceholderText, 17, true},  // grey text
    {QPalette::Button, 15, false},          // button face
    {QPalette::ButtonText, 18, true},       // button text
    {QPalette::Light, 20, false},           // button highlight
    {QPalette::Midlight, 22, false},        // 3D light
    {QPalette::Mid, 16, false},             // button shadow
    {QPalette::Dark, 16, false},
    {QPalette::Shadow, 21, false},          // 3D dark shadow
    {QPalette::Highlight, 13, false},       // selection
    {QPalette::HighlightedText, 14, false},
    {QPalette::ToolTipBase, 24, false},     // tooltips
    {QPalette::ToolTipText, 23, false},
    {QPalette::BrightText, 14, false},
    {QPalette::Link, 14, false},            // links stay red, never blue
    {QPalette::LinkVisited, 14, false},
}};

constexpr int kGreyText = 17;

QColor ToQColor(uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

uint32_t FromQColor(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

WindowPalette ColoursOf(const QPalette& palette) {
    WindowPalette out;
    for (const auto& source : kRoles)
        for (auto group : kGroups) out.colours.push_back(FromQColor(palette.color(group, source.role)));
    return out;
}

QPalette PaletteOf(const WindowPalette& colours) {
    QPalette palette = QApplication::palette();
    std::size_t i = 0;
    for (const auto& source : kRoles) {
        for (auto group : kGroups) {
            if (i < colours.colours.size()) palette.setColor(group, source.role, ToQColor(colours.colours[i]));
            ++i;
        }
    }
    return palette;
}

}  // namespace

WindowPalette QtColourScheme::Current() {
    QPalette application = QApplication::palette();
    WindowPalette colours = ColoursOf(application);
    for (const auto& seen : seen_)
        if (seen.colours == colours) return colours;
    seen_.push_back({colours, application, QToolTip::palette()});
    return colours;
}

void QtColourScheme::Apply(const WindowPalette& colours) {
    for (const auto& seen : seen_) {
        if (seen.colours == colours) {
            QApplication::setPalette(seen.application);
            QToolTip::setPalette(seen.toolTip);
            return;
        }
    }
    QPalette palette = PaletteOf(colours);
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
}

WindowPalette QtColourScheme::FromSystemColours(const std::vector<uint32_t>& systemColours) {
    auto colour = [&](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < systemColours.size()
                   ? systemColours[static_cast<std::size_t>(index)]
                   : 0u;
    };
    WindowPalette out;
    for (const auto& source : kRoles) {
        for (auto group : kGroups) {
            bool grey = group == QPalette::Disabled && source.greyWhenDisabled;
            out.colours.push_back(colour(grey ? kGreyText : source.systemColour));
        }
    }
    return out;
}

}  // namespace nocta
