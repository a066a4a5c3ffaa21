// Dialog buttons carry no icons of the desktop theme, in any scheme. Under X without a desktop
// of its own the theme asks for them (a green tick, a red cross); a style stands in for it here.
#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProxyStyle>

#include <gtest/gtest.h>

#include "platform/qt/qt_night_style.h"
#include "platform/qt/qt_platform.h"
#include "support/qt_application.h"

namespace nocta::testing {
namespace {

class ThemeWithButtonIcons : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons ? 1 : QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// How many buttons of a new message box and a new input box have an icon, and how many there are.
std::pair<int, int> ButtonsWithIcons() {
    auto box = MakeMessageBox("Choose a telescope", MessageButtons::YesNo, "", nullptr);
    auto input = MakeInputBox("Input Object Name", "Simple Search", "M 31", nullptr);
    input->sizeHint();  // lays the box out, buttons and all
    QList<QAbstractButton*> buttons = box->buttons() + input->findChildren<QAbstractButton*>();
    int withIcons = 0;
    for (auto* button : buttons) withIcons += button->icon().isNull() ? 0 : 1;
    return {withIcons, static_cast<int>(buttons.size())};
}

TEST(DialogButtons, CarryNoThemeIconsInAnyScheme) {
    EnsureApplication();
    QApplication::setStyle(new ThemeWithButtonIcons("Fusion"));
    auto [themed, count] = ButtonsWithIcons();
    ASSERT_EQ(count, 4);  // Yes, No; OK, Cancel
    ASSERT_EQ(themed, count) << "the stand-in theme gives every button its icon";

    QApplication::setStyle(new ProgramStyle(new ThemeWithButtonIcons("Fusion")));
    EXPECT_EQ(ButtonsWithIcons(), std::make_pair(0, 4)) << "day";
    QApplication::setStyle(new CaretlessStyle(new ThemeWithButtonIcons("Fusion")));
    EXPECT_EQ(ButtonsWithIcons(), std::make_pair(0, 4)) << "night vision";
    QApplication::setStyle("Fusion");
}

}  // namespace
}  // namespace nocta::testing
