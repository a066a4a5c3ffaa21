#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "actions/catalog_window.h"
#include "search_fixture.h"
#include "state/appearance.h"
#include "state/catalog_window_model.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/search_state.h"

namespace nocta::testing {
namespace {

using CatalogSelection = SearchFixture;

TEST(NewCatalogName, ExtensionRules) {
    struct Case {
        const char* answer;
        const char* name;
    };
    for (const Case& c : {Case{"stars", "stars.NCT"}, Case{"stars.txt", "stars.NCT"}, Case{"stars.nct", "stars.nct"},
                          Case{"Stars.NcT", "Stars.NcT"}, Case{"a.b", "a.b.NCT"}, Case{"my.catalog", "my.catalog.NCT"},
                          Case{".txt", ".NCT"}}) {
        EXPECT_EQ(NewCatalogFileName(c.answer), c.name) << c.answer;
    }
}

TEST_F(CatalogSelection, NewCatalogAsksNameAndEpochAndWritesNothing) {
    struct Case {
        std::vector<std::string> epochAnswers;
        double epoch;
        std::vector<std::string> epochTitles;
    };
    const Case cases[] = {
        {{"1899", "2101", "1900"}, 1900, {"Catalog Epoch", "Set Catalog Epoch", "Set Catalog Epoch"}},
        {{"2100"}, 2100, {"Catalog Epoch"}},
        {{""}, 1950, {"Catalog Epoch"}},  // Cancel at the first prompt keeps the epoch
        {{"1899", "", "2000"}, 2000, {"Catalog Epoch", "Set Catalog Epoch", "Set Catalog Epoch"}},
    };
    std::filesystem::create_directory(dir.path() / "mine");
    OnCatalog(app);
    OnCatalogFolderChanged(app, dir.str() + "/mine");
    for (const auto& c : cases) {
        dialogs.inputsAsked.clear();
        s.object.catalogEpoch = 1950;
        s.files.catalogDir = dir.str();
        s.object.addable = false;
        s.search.catalogOpen = true;
        Answer({"stars.txt"});
        for (const auto& a : c.epochAnswers) dialogs.inputAnswers.push_back(a);
        OnNewCatalog(app);

        ASSERT_EQ(dialogs.inputsAsked.size(), 1 + c.epochTitles.size());
        EXPECT_EQ(dialogs.inputsAsked[0].prompt, "Enter new Catalog file name or click 'OK' to keep the old one");
        EXPECT_EQ(dialogs.inputsAsked[0].title, "Create New Catalog File");
        EXPECT_EQ(dialogs.inputsAsked[0].defaultText, "");
        for (std::size_t i = 0; i < c.epochTitles.size(); ++i) {
            EXPECT_EQ(dialogs.inputsAsked[1 + i].prompt, "Specify Catalog Epoch (1900-2100)");
            EXPECT_EQ(dialogs.inputsAsked[1 + i].title, c.epochTitles[i]);
            EXPECT_EQ(dialogs.inputsAsked[1 + i].defaultText, "2000");
        }
        EXPECT_EQ(s.object.catalogEpoch, c.epoch);
        EXPECT_EQ(s.files.catalogFileName, "stars.NCT");
        EXPECT_EQ(s.files.catalogDir, dir.str() + "/mine");
        EXPECT_TRUE(s.object.addable);
        EXPECT_FALSE(s.search.catalogOpen);
        EXPECT_FALSE(app.catalogWindow.window.visible);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "mine"));

    // Cancel at the name changes nothing.
    dialogs.inputsAsked.clear();
    app.catalogWindow.window.visible = true;
    OnNewCatalog(app);
    EXPECT_EQ(dialogs.inputsAsked.size(), 1u);
    EXPECT_EQ(s.files.catalogFileName, "stars.NCT");
    EXPECT_FALSE(app.catalogWindow.window.visible);
}

TEST_F(CatalogSelection, NewCatalogNamedAfterAFolderDeviceOrPipeIsRefused) {
    namespace fs = std::filesystem;
    fs::create_directory(dir.path() / "FOLDER.NCT");
    fs::create_symlink("/dev/null", dir.path() / "DEVICE.NCT");
    ASSERT_EQ(mkfifo((dir.path() / "PIPE.NCT").c_str(), 0644), 0);
    OnCatalog(app);
    OnCatalogFolderChanged(app, dir.str());
    for (const char* answer : {"FOLDER", "DEVICE.txt", "PIPE.NCT"}) {
        SCOPED_TRACE(answer);
        dialogs.inputsAsked.clear();
        dialogs.messagesShown.clear();
        s.files.catalogFileName = "FULL.NCT";
        s.search.catalogOpen = true;
        Answer({answer, "2000"});
        OnNewCatalog(app);
        const std::string name = NewCatalogFileName(answer);
        ASSERT_EQ(dialogs.messagesShown.size(), 1u);
        EXPECT_EQ(dialogs.messagesShown[0].text, "CANNOT OPEN CATALOG " + name);
        EXPECT_EQ(dialogs.inputsAsked.size(), 1u);  // no epoch asked
        EXPECT_EQ(s.files.catalogFileName, "FULL.NCT");
        EXPECT_TRUE(s.search.catalogOpen);
        EXPECT_TRUE(app.catalogWindow.window.visible);  // another name can be given
        dialogs.inputAnswers.clear();
    }
    // A file of that name is a catalog to add to.
    dir.Write("OLD.NCT", "");
    Answer({"OLD", "2000"});
    OnNewCatalog(app);
    EXPECT_EQ(s.files.catalogFileName, "OLD.NCT");
}

TEST_F(CatalogSelection, ListsFoldersAndCatalogFilesIgnoringCase) {
    for (const char* name : {"b.nct", "A.NCT", "c.Nct", "d.txt", "NCT", ".hidden.NCT"}) dir.Write(name, "x\r\n");
    std::filesystem::create_directory(dir.path() / "sub");
    std::filesystem::create_directory(dir.path() / "folder.NCT");
    std::filesystem::create_directory(dir.path() / ".cache");
    s.appearance.dialogBackColour = 77;
    s.search.bestOfMode = true;
    OnCatalog(app);
    const auto& w = app.catalogWindow;
    EXPECT_TRUE(w.window.visible);
    EXPECT_EQ(w.window.caption, "Select Catalog");
    EXPECT_EQ(w.window.backColour, 77u);
    EXPECT_FALSE(s.search.bestOfMode);
    EXPECT_EQ(w.folder, dir.str());
    EXPECT_EQ(w.fileList.items, (std::vector<std::string>{"A.NCT", "b.nct", "c.Nct"}));
    EXPECT_EQ(w.folderList.items, (std::vector<std::string>{"..", "folder.NCT", "sub"}));

    OnCatalogFolderOpened(app, 2);
    EXPECT_EQ(w.folder, dir.str() + "/sub");
    EXPECT_TRUE(w.fileList.items.empty());
    EXPECT_EQ(w.folderList.items, std::vector<std::string>{".."});
    OnCatalogFolderOpened(app, 0);
    EXPECT_EQ(w.folder, dir.str());
    // The folder is kept for the next opening.
    app.catalogWindow.window.visible = false;
    OnCatalog(app);
    EXPECT_EQ(w.folder, dir.str());
}

TEST_F(CatalogSelection, FilesShowTheirRecordCountsAndTheCatalogInUseItsContents) {
    WriteCatalog({"!Planet=05 &20           30", High({"M 1", "NGC 1952"}), High({"NGC 7000"}), High({"B 33"}),
                  High({"Sh2-155"}), High({"Vega"}), "", High({"Bet Cyg"})},
                 "FULL.NCT");
    s.files.catalogFileName = "FULL.NCT";
    dir.Write("ONE.NCT", High({"MINE"}));  // no line end after the last record
    dir.Write("EMPTY.NCT", "");
    OnCatalog(app);
    auto& w = app.catalogWindow;
    ASSERT_EQ(w.fileList.items, (std::vector<std::string>{"EMPTY.NCT", "FULL.NCT", "ONE.NCT"}));
    EXPECT_EQ(w.fileCounts, (std::vector<std::string>{"0 records", "6 records", "1 record"}));
    EXPECT_EQ(w.contents, "FULL.NCT: 6 records: 1 M, 1 NGC, 1 B, 1 Sh2, 2 other");
    // A file that changes is counted again.
    WriteCatalog({High({"M 1"}), High({"M 2"})}, "ONE.NCT");
    w.window.visible = false;
    OnCatalog(app);
    EXPECT_EQ(w.fileCounts[2], "2 records");
}

TEST_F(CatalogSelection, ChoosingAFileEndsTheSearchAndTheDefaultButtonReturns) {
    WriteCatalog({High({"VEGA"}), High({"VEGA B"})}, "FULL.NCT");
    dir.Write("FULL.ALIASES.TXT", "# alias index 1\nAlp Lyr\tVEGA\n# end\n");  // the default catalog's, or a note
    s.files.catalogFileName = "FULL.NCT";
    dir.Write("other/stars.NCT", High({"ALTAIR"}) + "\r\n");
    ASSERT_TRUE(StartSearch(app, "VEGA", ""));
    s.search.minAltitude = 20;
    s.search.faintestMagnitude = 8;
    s.search.bestOfMode = true;

    OnCatalog(app);
    auto& w = app.catalogWindow;
    EXPECT_FALSE(w.defaultCatalogButton.enabled);
    EXPECT_EQ(w.defaultCatalogButton.tooltip, " ");
    OnCatalogFolderChanged(app, dir.str() + "/other");
    ASSERT_EQ(w.fileList.items, std::vector<std::string>{"stars.NCT"});
    OnCatalogFileChosen(app, 0);

    EXPECT_EQ(s.files.catalogFileName, "stars.NCT");
    EXPECT_EQ(s.files.catalogDir, dir.str() + "/other");
    EXPECT_FALSE(s.search.catalogOpen);
    EXPECT_FALSE(s.search.bestOfMode);
    EXPECT_EQ(s.search.minAltitude, -90);
    EXPECT_EQ(s.search.faintestMagnitude, 100);
    EXPECT_EQ(s.search.matchCount, 0);
    EXPECT_EQ(s.search.matchListSize, 25);
    EXPECT_FALSE(w.window.visible);
    EXPECT_EQ(f.generalNote.caption, "Catalog = " + dir.str() + "/other/stars.NCT");
    ASSERT_TRUE(StartSearch(app, "ALTAIR", ""));

    OnCatalog(app);
    EXPECT_TRUE(w.defaultCatalogButton.enabled);
    EXPECT_EQ(w.defaultCatalogButton.tooltip, "Click to return to default catalog 'full.nct'");
    EXPECT_EQ(w.folder, dir.str() + "/other");
    f.simpleSearchButton.enabled = false;
    f.simpleSearchButton.caption = "Transient Object";
    OnDefaultCatalog(app);
    EXPECT_EQ(s.files.catalogFileName, "FULL.NCT");
    EXPECT_EQ(s.files.catalogDir, s.files.appDir);
    EXPECT_FALSE(s.search.catalogOpen);
    EXPECT_EQ(s.search.matchCount, 0);
    EXPECT_TRUE(s.object.addable);
    EXPECT_TRUE(f.simpleSearchButton.enabled);
    EXPECT_EQ(f.simpleSearchButton.caption, "Simple Search");
    EXPECT_EQ(f.generalNote.caption, "Catalog = " + dir.str() + "/FULL.NCT");
    EXPECT_FALSE(w.window.visible);
    EXPECT_TRUE(dialogs.messagesShown.empty());
    ASSERT_TRUE(StartSearch(app, "VEGA", ""));
}

TEST_F(CatalogSelection, DefaultButtonFollowsTheExactFullPrefix) {
    struct Case {
        const char* name;
        bool enabled;
    };
    for (const Case& c :
         {Case{"FULL.NCT", false}, Case{"FULLER.NCT", false}, Case{"full.nct", true}, Case{"stars.NCT", true}}) {
        s.files.catalogFileName = c.name;
        OnCatalogWindowLoad(app);
        EXPECT_EQ(app.catalogWindow.defaultCatalogButton.enabled, c.enabled) << c.name;
    }
}

}  // namespace
}  // namespace nocta::testing
