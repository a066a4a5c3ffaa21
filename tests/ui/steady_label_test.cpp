// A steady label measures its line once, yet its box is the one QLabel's own size hint gives.
#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include "support/qt_application.h"
#include "ui/render.h"

namespace nocta::testing {
namespace {

TEST(SteadyLabel, BoxIsWhatQLabelWouldAskFor) {
    EnsureApplication();
    const char* texts[] = {"Sidereal Time =  18:32:02",
                           " 0\u00b0 0.0'  N",
                           "GMT   =  11:44:28  ",
                           "Name= ",
                           "Type= 4, Com 1",
                           "a\ttab",
                           "x",
                           "Location / Option / GPS and a much longer line"};
    // The application's look, a sheet that pads labels, and the bold larger type of the window's values.
    for (const char* sheet : {"", "QLabel { padding: 3px 7px; }"}) {
        qApp->setStyleSheet(sheet);
        for (bool large : {false, true}) {
            QWidget window;
            ui::SteadyLabel steady(&window);
            QLabel plain(&window);
            for (QLabel* label : {static_cast<QLabel*>(&steady), &plain}) {
                label->setTextFormat(Qt::PlainText);
                label->setMargin(2);
                if (large) {
                    QFont font = label->font();
                    font.setPointSizeF(font.pointSizeF() * 1.35);
                    font.setBold(true);
                    label->setFont(font);
                }
            }
            // Each text after the one before, as a refresh brings them: the box only grows.
            QSize widest;
            for (const char* text : texts) {
                SCOPED_TRACE(std::string(sheet) + (large ? " large " : " ") + text);
                steady.setText(QString::fromUtf8(text));
                steady.FitText();
                plain.setText(QString::fromUtf8(text));
                widest = widest.expandedTo(plain.sizeHint());
                EXPECT_EQ(steady.minimumSize(), widest);
                EXPECT_EQ(steady.maximumSize(), widest);
                EXPECT_EQ(steady.sizeHint(), widest);
                EXPECT_EQ(steady.minimumSizeHint(), widest);
            }
        }
    }
    qApp->setStyleSheet("");
}

}  // namespace
}  // namespace nocta::testing
