// The help window renders its model and forwards its events (offscreen).
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "desktop/help_form.h"
#include "support/fake_platform.h"
#include "support/qt_application.h"
#include "ui/HelpForm.h"

namespace nocta::testing {
namespace {

struct HelpFormWindow : ::testing::Test {
    void SetUp() override {
        EnsureApplication();
        t.s.AppDir = dir.str();
        dir.Write("NOCTAGuide.htm", "<html></html>");
        dir.Write("Telescopes.HTM", "<html></html>");
        window = std::make_unique<ui::HelpForm>(t.app, [this] { window->Render(); });
        Help_Click(t.app);
        window->Render();
    }
    TempDir dir;
    TestApp t;
    std::unique_ptr<ui::HelpForm> window;
};

TEST_F(HelpFormWindow, ShowsTopicsPagesAndTheChosenText) {
    auto* topics = window->findChild<QListWidget*>("List1");
    auto* files = window->findChild<QListWidget*>("File1");
    auto* text = window->findChild<QPlainTextEdit*>("Text1");
    ASSERT_TRUE(topics && files && text);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(topics->count(), 53);
    EXPECT_EQ(topics->item(0)->text().toStdString(), HelpTopics()[0].title);
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->item(0)->text(), "NOCTAGuide.htm");

    topics->setCurrentRow(4);
    emit topics->itemClicked(topics->item(4));
    EXPECT_EQ(text->toPlainText().toStdString(), t.app.helpForm.Text1.caption);
    EXPECT_NE(t.app.helpForm.Text1.caption, "");

    emit files->itemClicked(files->item(1));
    ASSERT_EQ(t.desktop.opened.size(), 1u);
    EXPECT_NE(t.desktop.opened[0].find("Telescopes.HTM"), std::string::npos);
}

TEST_F(HelpFormWindow, ClosingDestroysTheWindowModel) {
    window->close();
    EXPECT_FALSE(t.app.helpForm.window.visible);
    EXPECT_FALSE(window->isVisible());
    Help_Click(t.app);
    window->Render();
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace nocta::testing
