// The Load button and the Load window's file part.
#include <gtest/gtest.h>

#include <filesystem>

#include "actions/home_file.h"
#include "actions/load_window.h"
#include "files/home_bytes.h"
#include "state/appearance.h"
#include "state/comm_io.h"
#include "state/files_state.h"
#include "state/load_window_model.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/search_state.h"
#include "support/fake_platform.h"

namespace fs = std::filesystem;

namespace nocta::testing {
namespace {

std::string SiteBytes(double latitudeRadians, double firstUse, bool withFirstUse = true) {
    HomeBytes b;
    b.Double(latitudeRadians)
        .Double(1.2)
        .Single(5)
        .Integer(192)
        .Long(65535)
        .Integer(10000)
        .Integer(1)
        .Int16(-1)
        .Boolean(false)
        .Boolean(false)
        .TaggedDouble(6.11)
        .Boolean(false);
    if (withFirstUse) b.TaggedDouble(firstUse);
    return b.str();
}

struct LoadWindowTest : ::testing::Test {
    TempDir dir;
    TestApp t;
    LoadWindowTest() { t.s.files.appDir = dir.str(); }
    void Pick(const std::string& name) {
        auto& items = t.app.loadWindow.homeFileList.items;
        auto it = std::find(items.begin(), items.end(), name);
        ASSERT_NE(it, items.end()) << name;
        t.app.loadWindow.homeFileList.selected = static_cast<int>(it - items.begin());
    }
};

TEST_F(LoadWindowTest, LoadButtonShowsTheWindowInTheDialogColours) {
    t.s.appearance.dialogBackColour = 16777215;
    t.s.appearance.foreColour = 64;
    t.app.mainWindow.generalNote.caption = "Hint: something";
    dir.Write("b.HOM", "x");
    OnLoadHome(t.app);
    const auto& w = t.app.loadWindow;
    EXPECT_TRUE(w.window.visible);
    EXPECT_EQ(w.window.caption, "Load Home Location File or GPS Data");
    EXPECT_EQ(t.app.mainWindow.generalNote.caption, "");
    EXPECT_EQ(w.window.backColour, 16777215u);
    EXPECT_EQ(w.window.foreColour, 64u);
    EXPECT_EQ(w.gpsStatusLabel.caption, "  ");
    EXPECT_EQ(w.gpsStatusLabel.backColour, 16777215u);
    EXPECT_EQ(w.loadTimeCheck.control.foreColour, 64u);
    EXPECT_TRUE(w.okButton.enabled);
    EXPECT_TRUE(w.gpsLoadButton.enabled);
    EXPECT_EQ(w.homeFileList.items, std::vector<std::string>{"b.HOM"});
}

TEST_F(LoadWindowTest, ListsHomeFilesInAnyCaseAndNothingElse) {
    dir.Write("zeta.hom", "x");
    dir.Write("Alpha.HOM", "x");
    dir.Write("beta.Hom", "x");
    dir.Write("FULL.NCT", "x");
    dir.Write(".HOM", "x");
    dir.Write("notes.HOM.txt", "x");
    fs::create_directory(dir.path() / "folder.HOM");
    EXPECT_EQ(ListHomeFiles(dir.str()), (std::vector<std::string>{"Alpha.HOM", "beta.Hom", "zeta.hom"}));
    EXPECT_TRUE(ListHomeFiles((dir.path() / "missing").string()).empty());
}

TEST_F(LoadWindowTest, OkWithoutASelectionSaysSo) {
    OnLoadHome(t.app);
    OnLoadWindowOk(t.app);
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text, "No File Selected!");
    EXPECT_TRUE(t.app.loadWindow.window.visible);
}

TEST_F(LoadWindowTest, OkLoadsTheFileResetsTheSearchAndCloses) {
    dir.Write("park.HOM", SiteBytes(0.6, 2461000.5));
    const std::string before = dir.Read("park.HOM");
    t.s.search.matchCount = 3;
    OnLoadHome(t.app);
    Pick("park.HOM");
    OnLoadWindowOk(t.app);
    EXPECT_EQ(t.s.files.homeFileName, "park.HOM");
    EXPECT_EQ(t.s.observer.latitude, 0.6);
    EXPECT_FALSE(t.app.loadWindow.window.visible);
    EXPECT_EQ(t.s.search.matchCount, 0);
    EXPECT_EQ(dir.Read("park.HOM"), before);  // it had a first-use date: not rewritten
}

TEST_F(LoadWindowTest, AFileWithoutFirstUseDateIsWrittenBackWithTheProgramsDate) {
    dir.Write("new.HOM", SiteBytes(0.6, 0, /*withFirstUse=*/false));
    t.s.files.firstUseDate = 2460500.5;
    OnLoadHome(t.app);
    Pick("new.HOM");
    OnLoadWindowOk(t.app);
    TestApp again;
    again.s.files.appDir = dir.str();
    again.s.files.homeFileName = "new.HOM";
    EXPECT_EQ(ReadHomeFile(again.app), 2460500.5);
}

// Picking a damaged file does not end the program or touch what is loaded.
TEST_F(LoadWindowTest, AnUnreadableFileKeepsTheProgramAndItsState) {
    dir.Write("good.HOM", SiteBytes(0.6, 2461000.5));
    dir.Write("broken.HOM", std::string(12, '\x07'));
    t.s.files.homeFileName = "good.HOM";
    ReadHomeFile(t.app);
    t.s.files.configChanged = true;
    OnLoadHome(t.app);
    Pick("broken.HOM");
    OnLoadWindowOk(t.app);
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text.rfind(
                  "Unable to read Home Location file " + (dir.path() / "broken.HOM").string(), 0),
              0u);
    EXPECT_FALSE(t.s.exitRequested);
    EXPECT_EQ(t.s.files.homeFileName, "good.HOM");
    EXPECT_EQ(t.s.observer.latitude, 0.6);
    EXPECT_TRUE(t.s.files.configChanged);
    EXPECT_TRUE(t.app.loadWindow.window.visible);
    EXPECT_EQ(dir.Read("broken.HOM"), std::string(12, '\x07'));
}

TEST_F(LoadWindowTest, CancelAndCloseHideTheWindow) {
    OnLoadHome(t.app);
    OnLoadWindowCancel(t.app);
    EXPECT_FALSE(t.app.loadWindow.window.visible);
    OnLoadHome(t.app);
    OnLoadWindowClose(t.app);
    EXPECT_FALSE(t.app.loadWindow.window.visible);
    EXPECT_FALSE(t.app.comm.IsOpen(3));
}

}  // namespace
}  // namespace nocta::testing
