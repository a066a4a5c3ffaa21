// The help window renders its model and forwards its events (offscreen).
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "actions/help_window.h"
#include "kernel/help_topics.h"
#include "state/files_state.h"
#include "state/help_window_model.h"
#include "support/fake_platform.h"
#include "support/qt_application.h"
#include "ui/HelpWindow.h"

namespace nocta::testing {
namespace {

struct HelpWindowUi : ::testing::Test {
    void SetUp() override {
        EnsureApplication();
        t.s.files.appDir = dir.str();
        dir.Write("NOCTAGuide.htm", "<html></html>");
        dir.Write("Telescopes.HTM", "<html></html>");
        window = std::make_unique<ui::HelpWindow>(t.app, [this] { window->Render(); });
        OnHelp(t.app);
        window->Render();
    }
    TempDir dir;
    TestApp t;
    std::unique_ptr<ui::HelpWindow> window;
};

TEST_F(HelpWindowUi, ShowsTopicsPagesAndTheChosenText) {
    auto* topics = window->findChild<QListWidget*>("topicList");
    auto* files = window->findChild<QListWidget*>("pageList");
    auto* text = window->findChild<QPlainTextEdit*>("topicText");
    ASSERT_TRUE(topics && files && text);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(topics->count(), 53);
    EXPECT_EQ(topics->item(0)->text().toStdString(), HelpTopics()[0].title);
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->item(0)->text(), "NOCTAGuide.htm");

    topics->setCurrentRow(4);
    emit topics->itemClicked(topics->item(4));
    EXPECT_EQ(text->toPlainText().toStdString(), t.app.helpWindow.topicText.caption);
    EXPECT_NE(t.app.helpWindow.topicText.caption, "");

    emit files->itemClicked(files->item(1));
    ASSERT_EQ(t.desktop.opened.size(), 1u);
    EXPECT_NE(t.desktop.opened[0].find("Telescopes.HTM"), std::string::npos);
}

TEST_F(HelpWindowUi, ClosingDestroysTheWindowModel) {
    window->close();
    EXPECT_FALSE(t.app.helpWindow.window.visible);
    EXPECT_FALSE(window->isVisible());
    OnHelp(t.app);
    window->Render();
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace nocta::testing
