#include <gtest/gtest.h>

#include "actions/catalog_record.h"
#include "record_fixture.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/script_run.h"
#include "state/search_state.h"

namespace nocta {
namespace {

using testing::Record;

class CatalogHeader : public testing::CatalogTest {};

const char* kLongNote =
    "This catalog uses long names. One name can be up to 16 chars long. Name3 and Name 4 are 8 chars each.";
const char* kTransientNote =
    "This catalog contains the positions of a single object (comet or asteroid) at various times.";

TEST_F(CatalogHeader, FlagOfTheFirstLine) {
    struct Case {
        const char* what;
        std::string bytes;
        bool longNames, transient;
        std::string note;
    };
    const std::string second = Record({{1, "M 1"}, {88, "T"}}) + "\r\n";
    const Case cases[] = {
        {"long names", Record({{1, "Andromeda Galaxy"}, {88, "L"}}) + "\r\n" + second, true, false, kLongNote},
        {"transient", Record({{1, "0315 04 2004"}, {88, "T"}}) + "\r\n", false, true, kTransientNote},
        {"ordinary, flag only on line 2", Record({{1, "M 31"}}) + "\r\n" + second, false, false, "General"},
        {"CR-only line ends", Record({{1, "Long"}, {88, "L"}}) + "\r" + second, true, false, kLongNote},
        {"LF-only, no final line end", Record({{1, "T"}, {88, "T"}}), false, true, kTransientNote},
        {"short first line", "M 31", false, false, "General"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.search.catalogHasLongNames = !c.longNames;
        s.search.transientCatalog = !c.transient;
        t.app.mainWindow.generalNote.caption = "General";
        WriteCatalog("HEAD.NCT", c.bytes);
        std::string line = ReadCatalogHeader(t.app);
        EXPECT_EQ(line, c.bytes.substr(0, line.size()));
        EXPECT_FALSE(line.empty());
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(s.search.catalogHasLongNames, c.longNames);
        EXPECT_EQ(s.search.transientCatalog, c.transient);
        EXPECT_EQ(t.app.mainWindow.generalNote.caption, c.note);
    }
    EXPECT_TRUE(t.dialogs.messagesShown.empty());
}

TEST_F(CatalogHeader, MissingOrEmptyFileKeepsTheFlags) {
    s.search.catalogHasLongNames = true;
    s.search.transientCatalog = true;
    s.files.catalogFileName = "NONE.NCT";
    EXPECT_EQ(ReadCatalogHeader(t.app), "");
    WriteCatalog("EMPTY.NCT", "");
    EXPECT_EQ(ReadCatalogHeader(t.app), "");
    dir.Write("ADIR.NCT/x", "");
    s.files.catalogFileName = "ADIR.NCT";
    EXPECT_EQ(ReadCatalogHeader(t.app), "");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"CANNOT OPEN CATALOG NONE.NCT", "CANNOT OPEN CATALOG EMPTY.NCT",
                                                    "CANNOT OPEN CATALOG ADIR.NCT"}));
    EXPECT_TRUE(s.search.catalogHasLongNames);
    EXPECT_TRUE(s.search.transientCatalog);

    // Scripts show no message.
    s.script.active = true;
    s.files.catalogFileName = "NONE.NCT";
    EXPECT_EQ(ReadCatalogHeader(t.app), "");
    EXPECT_EQ(t.dialogs.messagesShown.size(), 3u);
}

TEST_F(CatalogHeader, EmptyFirstLineIsAnOrdinaryCatalogWithoutHeader) {
    s.search.catalogHasLongNames = true;
    WriteCatalog("BLANK.NCT", "\r\n" + Record({{1, "M 31"}, {88, "L"}}) + "\r\n");
    EXPECT_EQ(ReadCatalogHeader(t.app), "");
    EXPECT_FALSE(s.search.catalogHasLongNames);
    EXPECT_TRUE(t.dialogs.messagesShown.empty());
    EXPECT_FALSE(OpenCatalog(t.app, "BLANK.NCT", dir.str()));
}

TEST_F(CatalogHeader, OpenCatalogEnablesTheSearchesAndNamesThePath) {
    WriteCatalog("MYCAT.NCT", Record({{1, "M 31"}}) + "\r\n");
    s.files.catalogFileName = "FULL.NCT";
    s.search.catalogOpen = true;
    s.object.addable = false;
    t.app.mainWindow.simpleSearchButton.enabled = false;
    t.app.mainWindow.simpleSearchButton.caption = "Transient Object";
    t.app.mainWindow.detailedSearchButton.enabled = false;
    EXPECT_TRUE(OpenCatalog(t.app, "MYCAT.NCT", dir.str()));
    EXPECT_EQ(s.files.catalogFileName, "MYCAT.NCT");
    EXPECT_FALSE(s.search.catalogOpen);
    EXPECT_TRUE(s.object.addable);
    EXPECT_TRUE(t.app.mainWindow.simpleSearchButton.enabled);
    EXPECT_EQ(t.app.mainWindow.simpleSearchButton.caption, "Simple Search");
    EXPECT_TRUE(t.app.mainWindow.detailedSearchButton.enabled);
    EXPECT_EQ(t.app.mainWindow.generalNote.caption, "Catalog = " + dir.str() + "/MYCAT.NCT");
    // A folder given with its slash gets no second one.
    EXPECT_TRUE(OpenCatalog(t.app, "MYCAT.NCT", dir.str() + "/"));
    EXPECT_EQ(t.app.mainWindow.generalNote.caption, "Catalog = " + dir.str() + "/MYCAT.NCT");
}

TEST_F(CatalogHeader, CatalogPathJoinsFolderAndName) {
    s.files.catalogFileName = "A.NCT";
    s.files.catalogDir = "/data/cats";
    EXPECT_EQ(CatalogPath(s), "/data/cats/A.NCT");
    s.files.catalogDir = "/data/cats/";
    EXPECT_EQ(CatalogPath(s), "/data/cats/A.NCT");
}

}  // namespace
}  // namespace nocta
