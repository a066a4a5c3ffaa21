#include "ui/render.h"

#include "state/app.h"

#include <algorithm>
#include <cmath>

#include "kernel/night_palette.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>

namespace nocta::ui {

QColor ToQColor(Colour colour) {
    if (colour & 0x80000000u) {
        // System colours as the application palette currently has them.
        QPalette palette = QApplication::palette();
        switch (colour & 0xFFu) {
            case 5: return palette.color(QPalette::Base);
            case 14: return palette.color(QPalette::HighlightedText);
            case 8: return palette.color(QPalette::WindowText);
            case 15: return palette.color(QPalette::Button);
            case 18: return palette.color(QPalette::ButtonText);
            default: return palette.color(QPalette::WindowText);
        }
    }
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QColor DimmedText(const QColor& text, const QColor& background) {
    auto colour = [](const QColor& c) {
        return static_cast<Colour>(c.red()) | (static_cast<Colour>(c.green()) << 8) |
               (static_cast<Colour>(c.blue()) << 16);
    };
    auto toward = [&](double share) {
        auto mix = [&](int from, int to) { return static_cast<int>(std::lround(to + (from - to) * share)); };
        return QColor(mix(text.red(), background.red()), mix(text.green(), background.green()),
                      mix(text.blue(), background.blue()));
    };
    // Most of the way to the background, but never below what stays readable.
    double share = 0.45;
    while (share < 1 && ContrastRatio(colour(toward(share)), colour(background)) < kDimmedMinContrast) share += 0.05;
    return toward(std::min(share, 1.0));
}

void SetColours(QWidget* widget, Colour fore, Colour back) {
    QPalette palette = widget->palette();
    QColor foreground = ToQColor(fore);
    QColor background = ToQColor(back);
    // A list draws on its viewport, whose palette night vision's style sheet leaves set (to the
    // colours of before) when it goes: the viewport takes the list's colours with it.
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    QWidget* viewport = area ? area->viewport() : nullptr;
    if (palette.color(QPalette::WindowText) == foreground && palette.color(QPalette::Window) == background &&
        widget->autoFillBackground() && (!viewport || viewport->palette().color(QPalette::Base) == background)) {
        return;
    }
    palette.setColor(QPalette::WindowText, foreground);
    palette.setColor(QPalette::Text, foreground);
    palette.setColor(QPalette::ButtonText, foreground);
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Button, background);
    // Selections (and the frame of a focused text box) in the scheme's colours, not the desktop's blue.
    palette.setColor(QPalette::Highlight, foreground);
    palette.setColor(QPalette::HighlightedText, background);
    const QColor dimmed = DimmedText(foreground, background);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, dimmed);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    if (viewport) viewport->setPalette(palette);
}

void RenderLabel(QLabel* label, const ControlModel& model) {
    // A caption blanked by drawing it in its background colour shows nothing: it holds nothing
    // either, or a screen reader would read the stale text.
    const bool blanked = ToQColor(model.foreColour) == ToQColor(model.backColour);
    QString caption = blanked ? QString() : QString::fromStdString(model.caption);
    if (label->text() != caption) {
        label->setText(caption);
        if (auto* steady = qobject_cast<SteadyLabel*>(label)) steady->FitText();
    }
    QString tip = QString::fromStdString(model.tooltip);
    if (label->toolTip() != tip) label->setToolTip(tip);
    SetColours(label, model.foreColour, model.backColour);
    label->setVisible(model.visible);
    label->setEnabled(model.enabled);
}

void RenderButton(QAbstractButton* button, const ControlModel& model) {
    RenderButton(button, model, QString::fromStdString(model.tooltip));
}

void RenderButton(QAbstractButton* button, const ControlModel& model, const QString& tooltip) {
    QString caption = QString::fromStdString(model.caption);
    if (button->text() != caption) button->setText(caption);
    if (button->toolTip() != tooltip) button->setToolTip(tooltip);
    button->setVisible(model.visible);
    button->setEnabled(model.enabled);
    if (button->isCheckable())
        button->setChecked(model.pressed);
    else
        button->setDown(model.pressed);
}

bool ShownModel::Update(const ControlModel& model, qint64 paletteKey) {
    if (shown_ && *shown_ == model && paletteKey_ == paletteKey) return false;
    shown_ = model;
    paletteKey_ = paletteKey;
    return true;
}

QRect FreeScreenArea(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return {};
    return screen->availableGeometry().marginsRemoved(kFrameAllowance);
}

void PlaceOverMainWindow(QWidget* window) {
    const QRect free = FreeScreenArea(window);
    if (free.isEmpty()) return;
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    const QSize size = window->size().boundedTo(free.size()).expandedTo(window->minimumSize());
    const QWidget* main = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QRect placed(QPoint(), size);
    placed.moveCenter(main && main->isVisible() ? main->geometry().center() : free.center());
    // On screen: what would stick out on one side moves in, the top left corner first.
    placed.moveLeft(std::max(free.left(), std::min(placed.left(), free.right() + 1 - size.width())));
    placed.moveTop(std::max(free.top(), std::min(placed.top(), free.bottom() + 1 - size.height())));
    window->setGeometry(placed);
}

void RenderWindow(QWidget* window, const WindowModel& model) {
    QString caption = QString::fromStdString(model.caption);
    if (window->windowTitle() != caption) window->setWindowTitle(caption);
    SetColours(window, model.foreColour, model.backColour);
    if (model.visible && !window->isVisible()) {
        PlaceOverMainWindow(window);
        window->show();
        window->raise();
    } else if (!model.visible && window->isVisible()) {
        window->hide();
    }
}

void RenderText(QLineEdit* box, const ControlModel& model, TextEncoding encoding) {
    QString text = encoding == TextEncoding::Utf8 ? QString::fromStdString(model.caption)
                                                  : QString::fromLatin1(model.caption.c_str());
    if (box->text() != text) box->setText(text);
    QString tip = QString::fromStdString(model.tooltip);
    if (box->toolTip() != tip) box->setToolTip(tip);
    box->setVisible(model.visible);
    box->setEnabled(model.enabled);
    SetColours(box, model.foreColour, model.backColour);
}

QLineEdit* MakeText(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(16, 'M')));
    return box;
}

QLabel* MakeStatusLabel(QWidget* parent, const char* name, int lines) {
    auto* label = MakeNamed<QLabel>(parent, name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMinimumHeight(label->fontMetrics().height() * lines);
    return label;
}

void RenderList(QListWidget* list, const ListModel& model, const std::vector<std::string>& rowTooltips,
                TextEncoding encoding) {
    QStringList items;
    for (const auto& text : model.items) {
        items << (encoding == TextEncoding::Utf8 ? QString::fromStdString(text) : QString::fromLatin1(text.c_str()));
    }
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    if (shown != items) {
        list->clear();
        list->addItems(items);
    }
    for (int i = 0; i < list->count(); ++i) {
        const QString tip = i < static_cast<int>(rowTooltips.size())
                                ? QString::fromStdString(rowTooltips[static_cast<std::size_t>(i)])
                                : QString();
        list->item(i)->setToolTip(tip);
        // A row's accessible description is not taken from its tooltip as a widget's is.
        list->item(i)->setData(Qt::AccessibleDescriptionRole, tip);
    }
    if (list->currentRow() != model.selected) {
        if (model.selected < 0) list->clearSelection();
        list->setCurrentRow(model.selected);
    }
    SetListTooltip(list, QString::fromStdString(model.tooltip));
    list->setVisible(model.visible);
    list->setEnabled(model.enabled);
}

void SetListTooltip(QListWidget* list, const QString& tooltip) {
    if (list->toolTip() != tooltip) list->setToolTip(tooltip);
    // Lists, unlike other widgets, do not offer their tooltip as their accessible description.
    if (list->accessibleDescription() != tooltip) list->setAccessibleDescription(tooltip);
}

void ForwardEvent(const App& app, const std::function<void()>& afterEvent, const std::function<void()>& handler) {
    if (app.state.exitRequested) return;
    handler();
    afterEvent();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit Clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit DoubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

void SteadyLabel::FitText() {
    QString shape = text();
    if (shape.isEmpty()) return;  // nothing to fit: the box stays as it is
    QFontMetrics metrics = fontMetrics();
    bool digits = std::any_of(shape.cbegin(), shape.cend(), [](QChar c) { return c.isDigit(); });
    if (digits && widestDigit_.isNull()) {
        widestDigit_ = '0';
        digitsEqual_ = true;
        for (char digit = '1'; digit <= '9'; ++digit) {
            int advance = metrics.horizontalAdvance(QChar(digit)), widest = metrics.horizontalAdvance(widestDigit_);
            if (advance != widest) digitsEqual_ = false;
            if (advance > widest) widestDigit_ = digit;
        }
    }
    if (digits)
        for (QChar& c : shape)
            if (c.isDigit()) c = widestDigit_;
    if (shape == measured_) return;
    measured_ = shape;
    // The label's own measure of its text, plus what wider digits would add (nothing when
    // all digits are as wide, as in most fonts).
    QSize need = LineSize(text());
    if (digits && !digitsEqual_)
        need.rwidth() += std::max(0, metrics.horizontalAdvance(shape) - metrics.horizontalAdvance(text()));
    QSize box = need.expandedTo(minimumSize());
    if (box != minimumSize() || box != maximumSize()) setFixedSize(box);
    fitted_ = true;
}

QSize SteadyLabel::sizeHint() const { return fitted_ ? minimumSize() : ClickLabel::sizeHint(); }

QSize SteadyLabel::minimumSizeHint() const { return fitted_ ? minimumSize() : ClickLabel::minimumSizeHint(); }

QSize SteadyLabel::LineSize(const QString& line) const {
    ensurePolished();  // a style sheet's font and padding count, as in QLabel's own measure
    // As QLabel measures plain text: its alignment less centring, tabs expanded, the margin
    // on every side, within the contents margins.
    // A frame (a style sheet's padding makes one) adds an x's width less the margins as indent.
    const Qt::Alignment align = alignment();
    const int flags = static_cast<int>(align & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextExpandTabs;
    const QFontMetrics metrics = fontMetrics();
    int across = 2 * margin(), down = across;
    int indented = indent();
    if (indented < 0 && frameWidth()) indented = metrics.horizontalAdvance(QChar('x')) - 2 * margin();
    if (indented > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight)) across += indented;
        if (align & (Qt::AlignTop | Qt::AlignBottom)) down += indented;
    }
    const QMargins contents = contentsMargins();
    across += contents.left() + contents.right();
    down += contents.top() + contents.bottom();
    QRect text = metrics.boundingRect(QRect(0, 0, 2000 - across, 2000), flags, line);
    return {text.width() + across, text.height() + down};
}

void SteadyLabel::changeEvent(QEvent* event) {
    ClickLabel::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    // A new font measures anew, from nothing: the box may shrink too.
    measured_.clear();
    widestDigit_ = QChar();
    fitted_ = false;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    FitText();
}

}  // namespace nocta::ui
