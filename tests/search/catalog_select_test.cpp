#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/catalog_select.h"
#include "search_fixture.h"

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
    CatalogButton_Click(app);
    CatalogSelect_Dir1_Change(app, dir.str() + "/mine");
    for (const auto& c : cases) {
        dialogs.inputsAsked.clear();
        s.CatalogEpoch = 1950;
        s.CatalogDir = dir.str();
        s.ObjectAddable = false;
        s.CatalogOpen = true;
        Answer({"stars.txt"});
        for (const auto& a : c.epochAnswers) dialogs.inputAnswers.push_back(a);
        CatalogSelect_NewCatalog_Click(app);

        ASSERT_EQ(dialogs.inputsAsked.size(), 1 + c.epochTitles.size());
        EXPECT_EQ(dialogs.inputsAsked[0].prompt, "Enter new Catalog file name or click 'OK' to keep the old one");
        EXPECT_EQ(dialogs.inputsAsked[0].title, "Create New Catalog File");
        EXPECT_EQ(dialogs.inputsAsked[0].defaultText, "");
        for (std::size_t i = 0; i < c.epochTitles.size(); ++i) {
            EXPECT_EQ(dialogs.inputsAsked[1 + i].prompt, "Specify Catalog Epoch (1900-2100)");
            EXPECT_EQ(dialogs.inputsAsked[1 + i].title, c.epochTitles[i]);
            EXPECT_EQ(dialogs.inputsAsked[1 + i].defaultText, "2000");
        }
        EXPECT_EQ(s.CatalogEpoch, c.epoch);
        EXPECT_EQ(s.CatalogFileName, "stars.NCT");
        EXPECT_EQ(s.CatalogDir, dir.str() + "/mine");
        EXPECT_TRUE(s.ObjectAddable);
        EXPECT_FALSE(s.CatalogOpen);
        EXPECT_FALSE(app.catalogSelect.window.visible);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "mine"));

    // Cancel at the name changes nothing.
    dialogs.inputsAsked.clear();
    app.catalogSelect.window.visible = true;
    CatalogSelect_NewCatalog_Click(app);
    EXPECT_EQ(dialogs.inputsAsked.size(), 1u);
    EXPECT_EQ(s.CatalogFileName, "stars.NCT");
    EXPECT_FALSE(app.catalogSelect.window.visible);
}

TEST_F(CatalogSelection, ListsFoldersAndCatalogFilesIgnoringCase) {
    for (const char* name : {"b.nct", "A.NCT", "c.Nct", "d.txt", "NCT", ".hidden.NCT"}) dir.Write(name, "x\r\n");
    std::filesystem::create_directory(dir.path() / "sub");
    std::filesystem::create_directory(dir.path() / "folder.NCT");
    std::filesystem::create_directory(dir.path() / ".cache");
    s.DialogBackColour = 77;
    s.BestOfMode = true;
    CatalogButton_Click(app);
    const auto& w = app.catalogSelect;
    EXPECT_TRUE(w.window.visible);
    EXPECT_EQ(w.window.caption, "Select Catalog");
    EXPECT_EQ(w.window.backColour, 77u);
    EXPECT_FALSE(s.BestOfMode);
    EXPECT_EQ(w.folder, dir.str());
    EXPECT_EQ(w.File1.items, (std::vector<std::string>{"A.NCT", "b.nct", "c.Nct"}));
    EXPECT_EQ(w.Dir1.items, (std::vector<std::string>{"..", "folder.NCT", "sub"}));

    CatalogSelect_Dir1_DblClick(app, 2);
    EXPECT_EQ(w.folder, dir.str() + "/sub");
    EXPECT_TRUE(w.File1.items.empty());
    EXPECT_EQ(w.Dir1.items, std::vector<std::string>{".."});
    CatalogSelect_Dir1_DblClick(app, 0);
    EXPECT_EQ(w.folder, dir.str());
    // The folder is kept for the next opening.
    app.catalogSelect.window.visible = false;
    CatalogButton_Click(app);
    EXPECT_EQ(w.folder, dir.str());
}

TEST_F(CatalogSelection, ChoosingAFileEndsTheSearchAndTheDefaultButtonReturns) {
    WriteCatalog({High({"VEGA"}), High({"VEGA B"})}, "FULL.NCT");
    dir.Write("FULL.ALIASES.TXT", "# alias index 1\nAlp Lyr\tVEGA\n# end\n");  // the default catalog's, or a note
    s.CatalogFileName = "FULL.NCT";
    dir.Write("other/stars.NCT", High({"ALTAIR"}) + "\r\n");
    ASSERT_TRUE(StartSearch(app, "VEGA", ""));
    s.MinAltitude = 20;
    s.FaintestMagnitude = 8;
    s.BestOfMode = true;

    CatalogButton_Click(app);
    auto& w = app.catalogSelect;
    EXPECT_FALSE(w.DefaultCat.enabled);
    EXPECT_EQ(w.DefaultCat.tooltip, " ");
    CatalogSelect_Dir1_Change(app, dir.str() + "/other");
    ASSERT_EQ(w.File1.items, std::vector<std::string>{"stars.NCT"});
    CatalogSelect_File1_Click(app, 0);

    EXPECT_EQ(s.CatalogFileName, "stars.NCT");
    EXPECT_EQ(s.CatalogDir, dir.str() + "/other");
    EXPECT_FALSE(s.CatalogOpen);
    EXPECT_FALSE(s.BestOfMode);
    EXPECT_EQ(s.MinAltitude, -90);
    EXPECT_EQ(s.FaintestMagnitude, 100);
    EXPECT_EQ(s.MatchCount, 0);
    EXPECT_EQ(s.MatchListSize, 25);
    EXPECT_FALSE(w.window.visible);
    EXPECT_EQ(f.General.caption, "Catalog = " + dir.str() + "/other/stars.NCT");
    ASSERT_TRUE(StartSearch(app, "ALTAIR", ""));

    CatalogButton_Click(app);
    EXPECT_TRUE(w.DefaultCat.enabled);
    EXPECT_EQ(w.DefaultCat.tooltip, "Click to return to default catalog 'full.nct'");
    EXPECT_EQ(w.folder, dir.str() + "/other");
    f.SimpleSearch.enabled = false;
    f.SimpleSearch.caption = "Transient Object";
    CatalogSelect_DefaultCat_Click(app);
    EXPECT_EQ(s.CatalogFileName, "FULL.NCT");
    EXPECT_EQ(s.CatalogDir, s.AppDir);
    EXPECT_FALSE(s.CatalogOpen);
    EXPECT_EQ(s.MatchCount, 0);
    EXPECT_TRUE(s.ObjectAddable);
    EXPECT_TRUE(f.SimpleSearch.enabled);
    EXPECT_EQ(f.SimpleSearch.caption, "Simple Search");
    EXPECT_EQ(f.General.caption, "Catalog = " + dir.str() + "/FULL.NCT");
    EXPECT_FALSE(w.window.visible);
    EXPECT_TRUE(dialogs.messagesShown.empty());
    ASSERT_TRUE(StartSearch(app, "VEGA", ""));
}

TEST_F(CatalogSelection, DefaultButtonFollowsTheExactFullPrefix) {
    struct Case {
        const char* name;
        bool enabled;
    };
    for (const Case& c : {Case{"FULL.NCT", false}, Case{"FULLER.NCT", false}, Case{"full.nct", true},
                          Case{"stars.NCT", true}}) {
        s.CatalogFileName = c.name;
        CatalogSelect_Form_Load(app);
        EXPECT_EQ(app.catalogSelect.DefaultCat.enabled, c.enabled) << c.name;
    }
}

}  // namespace
}  // namespace nocta::testing
