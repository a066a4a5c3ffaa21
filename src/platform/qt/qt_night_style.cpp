#include "platform/qt/qt_night_style.h"

#include <QEvent>
#include <QImage>
#include <QPixmap>

#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QVariant>
#include <algorithm>

namespace nocta {

namespace {

QString Css(uint32_t c) {
    return QString("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QChar('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QChar('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QChar('0'));
}

}  // namespace

QString BaseStyleName(const QStyle* style) {
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) return proxy->baseStyle()->name();
    return style->name();
}

QString NightStyleSheet(const std::vector<uint32_t>& colours) {
    auto c = [&](std::size_t i) { return Css(i < colours.size() ? colours[i] : 0); };
    const QString window = c(5), text = c(8), face = c(15), buttonText = c(18), grey = c(17), frame = c(6),
                  select = c(13), selectText = c(14), tipBack = c(24), tipText = c(23), border = c(11), bright = c(14);
    // An empty text box shows nothing but its frame: that is drawn in the text colour (the window
    // frame's dark red would be 1.2:1), and the focus widens it.
    QString sheet = QStringLiteral(R"(
QPushButton { color: %4; background-color: %3; border: 1px solid %6; border-radius: 3px; padding: 3px 10px; }
QPushButton:hover { border-color: %7; }
QPushButton:pressed { background-color: %7; }
QPushButton:focus { border: 2px solid %10; padding: 2px 9px; }
QPushButton:disabled { color: %5; background-color: %1; border: 1px dashed %11; }
QFrame[frameShape="6"] { border: 1px solid %6; }
QToolTip { color: %9; background-color: %8; border: 1px solid %6; }
QLineEdit, QPlainTextEdit, QListWidget { color: %2; background-color: %1; border: 1px solid %6;
    selection-color: %10; selection-background-color: %7; }
QPlainTextEdit:focus, QListWidget:focus { border: 1px solid %10; }
QLineEdit { border: 1px solid %2; padding: 1px; }
QLineEdit:focus { border: 2px solid %10; padding: 0; }
QListWidget::item:selected { color: %10; background-color: %7; }
QCheckBox, QRadioButton { color: %2; }
QCheckBox:focus, QRadioButton:focus { border: 1px dotted %10; }
QCheckBox:disabled, QRadioButton:disabled { color: %5; }
QCheckBox::indicator, QRadioButton::indicator { width: 10px; height: 10px; border: 1px solid %2; background-color: %1; }
QRadioButton::indicator { border-radius: 6px; }
QCheckBox::indicator:checked, QRadioButton::indicator:checked { background-color: %2; }
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled { border-color: %5; }
QScrollBar:vertical { background: %1; width: 12px; margin: 0; border: 1px solid %11; }
QScrollBar:horizontal { background: %1; height: 12px; margin: 0; border: 1px solid %11; }
QScrollBar::handle { background: %6; min-height: 20px; min-width: 20px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QMessageBox, QInputDialog { background-color: %1; }
QDialogButtonBox { dialogbuttonbox-buttons-have-icons: 0; }
)");
    return sheet.arg(window, text, face, buttonText, grey, frame, select, tipBack, tipText).arg(bright, border);
}

QIcon RedOnly(const QIcon& icon) {
    QIcon out;
    for (const QSize& size : icon.availableSizes()) {
        QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                QRgb p = line[x];
                line[x] = qRgba(std::max({qRed(p), qGreen(p), qBlue(p)}), 0, 0, qAlpha(p));
            }
        }
        out.addPixmap(QPixmap::fromImage(image));
    }
    return out;
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    if (element == PE_FrameFocusRect) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(option->palette.color(QPalette::WindowText), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    if (element != PE_PanelButtonCommand) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QColor text = option->palette.color(QPalette::ButtonText);
    if (!(option->state & State_Enabled)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->fillRect(option->rect, option->palette.color(QPalette::Window));
        painter->setPen(QPen(text, 1, Qt::DashLine));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    // The focus as the base style shows it (only after a key moved it), drawn in the text colour.
    const bool focus = (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
    QStyleOption plain(*option);
    plain.state &= ~State_HasFocus;
    QProxyStyle::drawPrimitive(element, &plain, painter, widget);
    if (!focus) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(text, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(3, 3, -4, -4));
    painter->restore();
}

bool NightCaret::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint || painting_) return false;
    QWidget* surface = nullptr;
    QRect caret;
    if (auto* line = qobject_cast<QLineEdit*>(watched)) {
        if (!line->hasFocus() || line->isReadOnly()) return false;
        surface = line;
        caret = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        caret = QRect(caret.center().x(), caret.top() + 1, 1, caret.height() - 2);
    } else if (auto* viewport = qobject_cast<QWidget*>(watched)) {
        auto* edit = qobject_cast<QPlainTextEdit*>(viewport->parentWidget());
        if (!edit || edit->viewport() != viewport || !edit->hasFocus() || edit->isReadOnly()) return false;
        surface = viewport;
        caret = edit->cursorRect();
        caret.setWidth(1);
    }
    if (!surface) return false;
    // The widget paints first (its own caret is zero wide), then the red caret goes on top.
    painting_ = true;
    static_cast<QObject*>(surface)->event(event);
    painting_ = false;
    QPainter painter(surface);
    painter.fillRect(caret, QColor(static_cast<int>(colour_ & 0xFF), static_cast<int>((colour_ >> 8) & 0xFF),
                                   static_cast<int>((colour_ >> 16) & 0xFF)));
    return true;
}

}  // namespace nocta
