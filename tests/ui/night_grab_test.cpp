// Night vision leaves nothing bright: every window, input box, message box and
// tooltip of the program is grabbed in night vision and no pixel may carry
// green or blue above 0x20, and every text is readable against its background.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "actions/catalog_window.h"
#include "actions/entry_window.h"
#include "actions/help_window.h"
#include "actions/home_file.h"
#include "actions/main_window_actions.h"
#include "actions/night_vision.h"
#include "actions/search.h"
#include "actions/telescope_window.h"
#include "app/startup.h"
#include "kernel/night_palette.h"
#include "platform/qt/qt_platform.h"
#include "state/appearance.h"
#include "state/main_window_model.h"
#include "state/search_progress_window_model.h"
#include "support/fake_platform.h"
#include "support/program_windows.h"
#include "support/qt_application.h"
#include "ui/MainWindow.h"

namespace nocta::testing {
namespace {

Colour ColourOf(const QColor& c) {
    return static_cast<Colour>(c.red()) | (static_cast<Colour>(c.green()) << 8) | (static_cast<Colour>(c.blue()) << 16);
}

// The first pixel with green or blue above the limit, as text; "" when there is none.
std::string BrightPixel(const QImage& image) {
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            QRgb p = rgb.pixel(x, y);
            if (qGreen(p) > kNightMaxGreenBlue || qBlue(p) > kNightMaxGreenBlue) {
                std::ostringstream out;
                out << "pixel " << x << "," << y << " = " << qRed(p) << "," << qGreen(p) << "," << qBlue(p);
                return out.str();
            }
        }
    }
    return "";
}

// Text colour against background colour of every visible, enabled text-bearing
// widget inside `window`, the lowest found and where.
struct LowestContrast {
    double ratio = 21;
    std::string where;
    void See(double r, const QWidget* w, const char* what) {
        if (r < ratio) {
            ratio = r;
            where = w->objectName().toStdString() + " (" + w->metaObject()->className() + ") " + what;
        }
    }
};

LowestContrast ContrastOf(QWidget* window) {
    LowestContrast lowest;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(window) || !w->isEnabled()) continue;
        const QPalette& p = w->palette();
        auto pair = [&](QPalette::ColorRole text, QPalette::ColorRole back, const char* what) {
            lowest.See(
                ContrastRatio(ColourOf(p.color(QPalette::Active, text)), ColourOf(p.color(QPalette::Active, back))), w,
                what);
        };
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().trimmed().isEmpty()) {
            pair(QPalette::WindowText, QPalette::Window, "label text");
        } else if (qobject_cast<QAbstractButton*>(w)) {
            pair(QPalette::ButtonText, QPalette::Button, "button text");
            if (qobject_cast<QCheckBox*>(w)) pair(QPalette::WindowText, QPalette::Window, "check box text");
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QListWidget*>(w)) {
            pair(QPalette::Text, QPalette::Base, "text");
            pair(QPalette::HighlightedText, QPalette::Highlight, "selected text");
        }
    }
    return lowest;
}

class NightGrab : public ProgramWindows {
protected:
    void SetUp() override {
        ProgramWindows::SetUp();
        OnNightVisionToggled(app);  // night vision on
        ASSERT_TRUE(app.state.appearance.nightVision);
        Refresh();
    }
    void Check(QWidget& widget, const std::string& what) {
        SCOPED_TRACE(what);
        widget.adjustSize();
        QApplication::processEvents();
        QImage image = widget.grab().toImage();
        if (const char* out = std::getenv("NOCTA_GRAB_DIR")) image.save(QString("%1/%2.png").arg(out).arg(checked));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(BrightPixel(image), "");
        // Button icons come from the desktop theme in its own colours (a display's theme has them, off screen not).
        for (auto* button : widget.findChildren<QAbstractButton*>())
            EXPECT_TRUE(button->icon().isNull() || !button->isVisible()) << button->text().toStdString();
        EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 0);
        LowestContrast contrast = ContrastOf(&widget);
        EXPECT_GE(contrast.ratio, kNightMinContrast) << contrast.where;
        ++checked;
    }

    int checked = 0;
};

TEST_F(NightGrab, EveryWindowBoxAndTooltipIsDarkRedAndReadable) {
    // The main window with an object, a selection, a disabled button and the keyboard focus.
    form->show();
    auto* list = form->findChild<QListWidget*>("solarSystemList");
    ASSERT_NE(list, nullptr);
    app.mainWindow.bestOfTheSkyButton.enabled = false;
    Refresh();
    list->setCurrentRow(4);
    if (auto* button = form->findChild<QPushButton*>()) button->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    Check(*form, "main window");

    struct Opening {
        void (*open)(App&);
        const char* name;
    };
    for (Opening o :
         {Opening{&OnScope, "TelescopeWindow"}, Opening{&OnLoadHome, "LoadWindow"},
          Opening{&OnCatalog, "CatalogWindow"}, Opening{&OnObject, "EntryWindow"}, Opening{&OnHelp, "HelpWindow"}}) {
        o.open(app);
        timer.Stop();
        form->AfterEvent();
        QWidget& window = Window(o.name);
        ASSERT_TRUE(window.isVisible()) << o.name;
        Check(window, o.name);
        window.hide();
    }
    app.searchProgressWindow.window.visible = true;
    app.searchProgressWindow.progressLabel.caption = "Searching for M 31";
    form->AfterEvent();
    Check(Window("SearchProgressWindow"), "Searching");
    app.searchProgressWindow.window.visible = false;

    for (MessageButtons buttons : {MessageButtons::Ok, MessageButtons::OkCancel, MessageButtons::YesNo}) {
        auto box =
            MakeMessageBox("Warning! Looking at the Sun is dangerous! Do you have a proper Solar Filter in Place ?",
                           buttons, "", form.get());
        box->show();
        Check(*box, "message box");
    }
    auto input = MakeInputBox("Input Object Name", "Simple Search", "M 31", form.get());
    input->show();
    Check(*input, "input box");

    QToolTip::showText(form->mapToGlobal(QPoint(40, 40)), "Click to return the screen to normal colors", form.get());
    QApplication::processEvents();
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
    ASSERT_NE(tip, nullptr);
    Check(*tip, "tooltip");
    EXPECT_GE(ContrastRatio(ColourOf(tip->palette().color(QPalette::ToolTipText)),
                            ColourOf(tip->palette().color(QPalette::ToolTipBase))),
              kNightMinContrast);
    QToolTip::hideText();
    EXPECT_EQ(checked, 12);
}

TEST_F(NightGrab, AnEmptyTextBoxShowsItsFrame) {
    OnObject(app);
    Refresh();
    QWidget& entry = Window("EntryWindow");
    auto* second = entry.findChild<QLineEdit*>("secondField");
    auto* ok = entry.findChild<QPushButton*>("okButton");
    ASSERT_TRUE(second && ok);
    ASSERT_TRUE(second->text().isEmpty());
    ok->setFocus();  // the box shows its frame without the focus
    QApplication::processEvents();
    QImage image = second->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb frame = image.pixel(0, image.height() / 2), inside = image.pixel(image.width() / 2, image.height() / 2);
    const double contrast = ContrastRatio(ColourOf(QColor(frame)), ColourOf(QColor(inside)));
    EXPECT_GE(contrast, 3.0) << qRed(frame) << " on " << qRed(inside);
    EXPECT_EQ(BrightPixel(image), "");
}

TEST_F(NightGrab, AWindowOpenWhenNightVisionStartsTurnsDarkAtOnce) {
    OnNightVisionToggled(app);  // off again
    OnHelp(app);
    form->AfterEvent();
    OnNightVisionToggled(app);  // on, the help window still open
    Refresh();
    Check(Window("HelpWindow"), "help window opened before night vision");
    OnNightVisionToggled(app);
    Refresh();
    EXPECT_EQ(QApplication::palette(), startPalette);
}

}  // namespace
}  // namespace nocta::testing
