// Puts control models onto Qt widgets. Windows call these from Render() and
// keep no state of their own.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMargins>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/controls.h"

namespace nocta {
struct App;
}

namespace nocta::ui {

// 0x00BBGGRR; a value with the high bit set is a system colour index (8 = window text).
QColor ToQColor(Colour colour);

void RenderLabel(QLabel* label, const ControlModel& model);
void RenderButton(QAbstractButton* button, const ControlModel& model);
// The same with the tooltip given (one that names the button's key).
void RenderButton(QAbstractButton* button, const ControlModel& model, const QString& tooltip);
// The most a window manager's frame takes around a window: title bar and borders.
inline constexpr QMargins kFrameAllowance(8, 40, 8, 8);
// The part of the window's screen free for its inside: the screen's available area less the frame.
QRect FreeScreenArea(const QWidget* window);
// A secondary window opening: centred over the main window (or the screen while the main window
// is hidden), made no larger than the screen, and kept on it.
void PlaceOverMainWindow(QWidget* window);
// Caption, colours and shown/hidden of a secondary window; an opening window is placed over the main one.
void RenderWindow(QWidget* window, const WindowModel& model);
// Catalog texts are single-byte (Latin-1); file and folder names are the system's UTF-8.
enum class TextEncoding { Latin1, Utf8 };

// Items, selection and tooltips of a list.
void RenderList(QListWidget* list, const ListModel& model, const std::vector<std::string>& rowTooltips = {},
                TextEncoding encoding = TextEncoding::Latin1);
// A list's tooltip, also its accessible description.
void SetListTooltip(QListWidget* list, const QString& tooltip);
// A text box showing the model's caption; typed text goes back through the window's handler.
void RenderText(QLineEdit* box, const ControlModel& model, TextEncoding encoding = TextEncoding::Latin1);
// A text box named for tests and style sheets, wide enough for 16 capitals.
QLineEdit* MakeText(QWidget* parent, const char* name);
// A widget named for tests and style sheets.
template <class Widget>
Widget* MakeNamed(QWidget* parent, const char* name) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}
// A label for a conversation's status texts: plain, wrapped, `lines` lines high.
QLabel* MakeStatusLabel(QWidget* parent, const char* name, int lines);

// What a control showed last: a refresh that changed nothing in its model, nor in the
// application palette that system colours come from, leaves the control alone.
class ShownModel {
public:
    // True when `model` (with the palette of `paletteKey`) differs from what was shown last or
    // nothing was shown yet; it is then remembered as shown.
    bool Update(const ControlModel& model, qint64 paletteKey);

private:
    std::optional<ControlModel> shown_;
    qint64 paletteKey_ = 0;
};

// A disabled control's text: dimmed toward its background, so it looks disabled in every scheme,
// yet at least kDimmedMinContrast against it.
inline constexpr double kDimmedMinContrast = 2.6;
QColor DimmedText(const QColor& text, const QColor& background);
// Text and background colours of any widget.
void SetColours(QWidget* widget, Colour fore, Colour back);

// A label that reports clicks and double-clicks.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void Clicked();
    void DoubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A one-line label whose box only grows: a text no wider than the widest so far (the
// clock's next second) repaints this label alone instead of laying out the whole window.
// Put it in a layout aligned left, so the cell around it still stretches.
class SteadyLabel : public ClickLabel {
    Q_OBJECT
public:
    using ClickLabel::ClickLabel;
    // Widens the box when the text needs more room; call it after each new text.
    void FitText();
    // Once fitted, the box: all a layout can get from a fixed size, and QLabel would lay the
    // text out three times to answer.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // QLabel's size hint for `line` as one plain line, from a single text layout.
    QSize LineSize(const QString& line) const;
    bool fitted_ = false;
    // The text with every digit as the widest digit, as last measured: a text that reads
    // the same this way fits the box without measuring.
    QString measured_;
    QChar widestDigit_;  // null until a text with digits is measured in this font
    bool digitsEqual_ = true;
};

// Every window of the program renders its model on request.
class RenderedWindow {
public:
    virtual ~RenderedWindow() = default;
    virtual void Render() = 0;
};

// Runs a core event handler unless the program is ending, then lets every window render.
void ForwardEvent(const App& app, const std::function<void()>& afterEvent, const std::function<void()>& handler);

}  // namespace nocta::ui
