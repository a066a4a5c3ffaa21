#include "platform/qt/qt_colour_scheme.h"

#include <QApplication>
#include <QStyle>
#include <QToolTip>

#include <array>

#include "platform/qt/qt_night_style.h"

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
    {QPalette::Window, 5, false},  // window background
    {QPalette::Base, 5, false},
    {QPalette::AlternateBase, 5, false},
    {QPalette::WindowText, 8, true},  // window text
    {QPalette::Text, 8, true},
    {QPalette::PlaceholderText, 17, true},  // grey text
    {QPalette::Button, 15, false},          // button face
    {QPalette::ButtonText, 18, true},       // button text
    {QPalette::Light, 20, false},           // button highlight
    {QPalette::Midlight, 22, false},        // 3D light
    {QPalette::Mid, 16, false},             // button shadow
    {QPalette::Dark, 16, false},
    {QPalette::Shadow, 21, false},     // 3D dark shadow
    {QPalette::Highlight, 13, false},  // selection
    {QPalette::HighlightedText, 14, false},
    {QPalette::ToolTipBase, 24, false},  // tooltips
    {QPalette::ToolTipText, 23, false},
    {QPalette::BrightText, 14, false},
    {QPalette::Link, 14, false},  // links stay red, never blue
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

QtColourScheme::~QtColourScheme() {
    if (QApplication::instance()) LeaveNight();
}

void QtColourScheme::EnterNight() {
    if (inNight_) return;
    inNight_ = true;
    dayStyle_ = BaseStyleName(QApplication::style());
    daySheet_ = qApp->styleSheet();
    dayIcon_ = QApplication::windowIcon();
    if (!dayIcon_.isNull()) QApplication::setWindowIcon(RedOnly(dayIcon_));
    QApplication::setStyle(new CaretlessStyle(dayStyle_));
    qApp->setStyleSheet(nightSheet_);
    caret_ = std::make_unique<NightCaret>(nightCaretColour_);
    QApplication::instance()->installEventFilter(caret_.get());
}

void QtColourScheme::LeaveNight() {
    if (!inNight_) return;
    inNight_ = false;
    QApplication::instance()->removeEventFilter(caret_.get());
    caret_.reset();
    qApp->setStyleSheet(daySheet_);
    QApplication::setStyle(new ProgramStyle(dayStyle_));
    if (!dayIcon_.isNull()) QApplication::setWindowIcon(dayIcon_);
}

void QtColourScheme::Apply(const WindowPalette& colours) {
    const bool night = !night_.colours.empty() && colours == night_;
    if (!night) LeaveNight();
    bool known = false;
    for (const auto& seen : seen_) {
        if (seen.colours == colours) {
            QApplication::setPalette(seen.application);
            QToolTip::setPalette(seen.toolTip);
            known = true;
            break;
        }
    }
    if (!known) {
        QPalette palette = PaletteOf(colours);
        QApplication::setPalette(palette);
        QToolTip::setPalette(palette);
    }
    if (night) EnterNight();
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
    night_ = out;
    nightSheet_ = NightStyleSheet(systemColours);
    nightCaretColour_ = colour(8);
    return out;
}

}  // namespace nocta
