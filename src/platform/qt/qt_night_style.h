// What the palette cannot reach in night vision: the style's own highlights
// (white bevel lines, default-button glow), check marks, scroll bars and the
// text caret, which the toolkit draws by inverting the background (white on
// near-black). A style sheet built from the night colours takes over those
// controls, and the caret is drawn in red.
#pragma once

#include <QIcon>
#include <QObject>
#include <QProxyStyle>
#include <QString>

#include <cstdint>
#include <vector>

namespace nocta {

// The style sheet for the night palette given by system colour index 0 to 24 (0x00BBGGRR).
QString NightStyleSheet(const std::vector<uint32_t>& systemColours);

// Installed on the application while night vision is on: text fields get no
// inverted caret; a solid caret in `colour` is drawn after each of their paints.
// The icon in reds only (each pixel's brightest channel as red), for the title bar in night vision.
QIcon RedOnly(const QIcon& icon);

// The program's style: its base without the desktop theme's icons on dialog buttons (a green
// tick, a red cross), which no colour scheme reaches, as a message box has no icon of its own
// either. Building those icons was also the dearest part of a first message box.
//
// It also draws what must read in every scheme from the control's own colours rather than the
// desktop's highlight: the keyboard-focus mark (a ring in the text colour inside a button, a
// frame in the text colour round a check box's label) and a disabled button (flat on the
// window's background, so it looks unlike an enabled one whatever its colours).
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returned = nullptr) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// The name of the style `style` builds on (a program style's base, or the style itself).
QString BaseStyleName(const QStyle* style);

// The program's style in night vision: without its own (inverting) text caret.
class CaretlessStyle : public ProgramStyle {
public:
    using ProgramStyle::ProgramStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override {
        if (metric == PM_TextCursorWidth) return 0;
        return ProgramStyle::pixelMetric(metric, option, widget);
    }
};

class NightCaret : public QObject {
public:
    explicit NightCaret(uint32_t colour, QObject* parent = nullptr) : QObject(parent), colour_(colour) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    uint32_t colour_;
    bool painting_ = false;
};

}  // namespace nocta
