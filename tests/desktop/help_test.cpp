// The help window: the topic table, the window's life cycle and colours, its
// file list and address; and a link check of the user guide.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "actions/best_of.h"
#include "actions/help_window.h"
#include "actions/open_document.h"
#include "kernel/help_topics.h"
#include "state/appearance.h"
#include "state/files_state.h"
#include "state/help_window_model.h"
#include "state/script_run.h"
#include "support/fake_platform.h"

namespace nocta {
namespace {

using testing::TempDir;
using testing::TestApp;
namespace fs = std::filesystem;

const std::vector<std::string> kTitles = {"Add (button)",
                                          "Altitude",
                                          "A.U.",
                                          "Asteroids",
                                          "Auxiliary Catalogs",
                                          "Azimuth",
                                          "Best of the Sky (button)",
                                          "Catalog",
                                          "Catalog Epoch",
                                          "Catalog Search (simple)",
                                          "Catalog Search (detailed)",
                                          "Clipboard",
                                          "Color",
                                          "COM port",
                                          "Comets",
                                          "Date",
                                          "Daylight Savings Time",
                                          "Distance",
                                          "Elongation",
                                          "Geocentric Positions",
                                          "GMT",
                                          "GOTO (button)",
                                          "GOTO Scope Type",
                                          "GPS Device",
                                          "GPS Telescope",
                                          "IC (Index Catalog) Object",
                                          "Latitude",
                                          "Load (button)",
                                          "Longitude",
                                          "Magnitude",
                                          "Messier Object",
                                          "Mouse Pointer (arrow)",
                                          "Next Match (button)",
                                          "Night Vision",
                                          "NGC Object",
                                          "Observing Log",
                                          "Planet (scroll)",
                                          "Precession",
                                          "Previous Match (button)",
                                          "Real-Time Operation",
                                          "Refraction (atmospheric)",
                                          "Save (button)",
                                          "Save Matches (button)",
                                          "Scripts",
                                          "Sidereal Time",
                                          "Size",
                                          "SkyChart",
                                          "Star Names",
                                          "Time",
                                          "Time Zone",
                                          "Topocentric position",
                                          "Transient Catalog",
                                          "Wild Card Character"};

std::string TextOf(const std::string& title) {
    for (const auto& topic : HelpTopics())
        if (title == topic.title) return topic.text;
    return "";
}

TEST(HelpTopics, FiftyThreeDistinctTitlesInOrderEachOneParagraphOfTheRightLength) {
    ASSERT_EQ(HelpTopics().size(), 53u);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < HelpTopics().size(); ++i) {
        const std::string title = HelpTopics()[i].title, text = HelpTopics()[i].text;
        SCOPED_TRACE(title);
        EXPECT_EQ(title, kTitles[i]);
        EXPECT_TRUE(seen.insert(title).second);
        EXPECT_GE(text.size(), 134u);
        EXPECT_LE(text.size(), 745u);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(text.find("  "), std::string::npos);    // no joins gone wrong
        EXPECT_EQ(text.find("http"), std::string::npos);  // no address in a topic
    }
}

TEST(HelpTopics, QuotedTextsExactly) {
    EXPECT_EQ(TextOf("Catalog Epoch"),
              "The reference year in which the RA and DEC of the object are specified. Because of precession, these "
              "coordinates change slightly each year. NOCTA adjusts for precession. When you add an object to a "
              "catalog, you must specify which year's positions the coordinates refer to (usually 2000).");
    EXPECT_EQ(TextOf("Elongation"),
              "The number of degrees east or west a planet is from the sun, measured along the ecliptic (the sun's "
              "apparent path). Objects west of the sun are morning stars, and east of the sun are evening stars.");
    EXPECT_EQ(TextOf("Mouse Pointer (arrow)"),
              "The mouse pointer changes into an arrow with a question mark next to it when the mouse is over a field "
              "that can be modified by (or is otherwise functional to) the user. Click on the field to learn its "
              "function.");
    EXPECT_EQ(TextOf("Size"),
              "The apparent size of the solar system object as seen from earth, measured in seconds of arc. The size "
              "of the Sun or Moon, which appear much larger, are given in minutes of arc. One second of arc is 1/3600 "
              "of a degree. One minute of arc is 1/60 of a degree. When observing distant planets, size matters.");
    EXPECT_EQ(TextOf("Topocentric position"),
              "Topocentric positions are adjusted for the observer's latitude and longitude on earth. Geocentric "
              "positions are given for a hypothetical observer at the center of the earth. NOCTA makes topocentric "
              "corrections for the moon, which often appears to be a degree or more from its calculated geocentric "
              "position. The moon is the only object close enough that the difference matters for ordinary "
              "observations.");
    EXPECT_EQ(TextOf("Transient Catalog"),
              "Transient Catalogs contain hourly positions for a single object. NOCTA+S automatically loads the "
              "correct one. The catalog cannot be searched. Typically the object is a comet or asteroid of unusual "
              "interest. When the last position in a transient Catalog is outdated, the catalog should be deleted. "
              "The NOCTA+S Web Page contains Transient Catalogs for the most significant objects visible at any "
              "time. Users can easily make their own Transient Catalogs for any asteroid or comet whose ephemeris is "
              "available - see the program documentation.");
    EXPECT_EQ(TextOf("Wild Card Character"),
              "A single asterisk character (*) can be used to substitute for any character or string of characters "
              "in the beginning or middle of a string. For example, 'M*5' will match M5, M15, M25, M35, M45, M50-59, "
              "M65, etc. It is not becessary to place a '*' at the end of a string, because partial strings will be "
              "matched automatically. 'M1' also matches M10, M11, etc.");
}

TEST(HelpTopics, LinuxFactsWhereTheyMatter) {
    std::string com = TextOf("COM port");
    for (const char* fact : {"NOCTA_COMn", "COMn", "/dev/serial/by-id", "/dev/ttyUSB", "dialout"}) {
        EXPECT_NE(com.find(fact), std::string::npos) << fact;
    }
    for (const char* title : {"GPS Device", "GPS Telescope"}) {
        EXPECT_NE(TextOf(title).find("CAP_SYS_TIME"), std::string::npos) << title;
    }
    EXPECT_NE(TextOf("Scripts").find("ScriptingNOCTA"), std::string::npos);
}

TEST(HelpWindow, OpensOnceWithTheColoursOfItsOpening) {
    TestApp t;
    TempDir dir;
    t.s.files.appDir = dir.str();
    t.s.appearance.dialogBackColour = 255;
    t.s.appearance.foreColour = 65535;
    OnHelp(t.app);
    auto& h = t.app.helpWindow;
    EXPECT_TRUE(h.window.visible);
    EXPECT_EQ(h.window.caption, "NOCTA Help");
    EXPECT_EQ(h.topicList.items, kTitles);
    // It opens on its first topic, chosen in the list.
    EXPECT_EQ(h.topicList.selected, 0);
    EXPECT_EQ(h.topicText.caption, TextOf(kTitles[0]));
    EXPECT_EQ(h.documentationHeading.caption, "Read Documentation for NOCTA+S");
    EXPECT_EQ(h.onlineNote.caption, "Latest NOCTA+S program information is on-line at");
    EXPECT_EQ(h.window.backColour, 255u);
    EXPECT_EQ(h.documentationLink.backColour, 255u);
    EXPECT_EQ(h.documentationLink.foreColour, 72u << 16);  // the link's blue is too light for bright red

    OnHelpTopicChosen(t.app, 8);
    EXPECT_EQ(h.topicText.caption, TextOf("Catalog Epoch"));
    // Night vision meanwhile: the open window keeps its colours until Help is clicked again.
    t.s.appearance.dialogBackColour = 64;
    t.s.appearance.foreColour = 128;
    EXPECT_EQ(h.window.backColour, 255u);
    OnHelp(t.app);
    EXPECT_EQ(h.topicList.items.size(), 53u);                 // not added twice
    EXPECT_EQ(h.topicText.caption, TextOf("Catalog Epoch"));  // the open window keeps its topic
    for (const ControlModel* label : {&h.documentationHeading, &h.onlineNote}) {
        EXPECT_EQ(label->backColour, 64u);
        EXPECT_EQ(label->foreColour, 128u);
    }
    EXPECT_EQ(h.documentationLink.backColour, 64u);
    EXPECT_EQ(h.documentationLink.foreColour, 192u << 16);

    OnHelpWindowClose(t.app);
    EXPECT_FALSE(h.window.visible);
    OnHelp(t.app);
    EXPECT_EQ(h.topicList.items.size(), 53u);
    EXPECT_EQ(h.topicText.caption, TextOf(kTitles[0]));
}

TEST(HelpWindow, TopicChoiceReplacesTypedTextAndNoSelectionAsksForOne) {
    TestApp t;
    OnHelp(t.app);
    OnHelpTextEdited(t.app, "my own words");
    OnHelpTopicChosen(t.app, 52);
    EXPECT_EQ(t.app.helpWindow.topicText.caption, TextOf("Wild Card Character"));
    OnHelpTopicChosen(t.app, 52);
    EXPECT_EQ(t.app.helpWindow.topicText.caption, TextOf("Wild Card Character"));
    OnHelpTopicChosen(t.app, -1);
    EXPECT_EQ(t.app.helpWindow.topicText.caption, "Make a Selection");
}

TEST(HelpWindow, FileListOpensPagesAndOnlyTheAddressLabelOpensTheAddress) {
    TestApp t;
    TempDir dir;
    t.s.files.appDir = dir.str();
    dir.Write("b.html", "");
    dir.Write("A.HTM", "");
    dir.Write("notes.txt", "");
    dir.Write("FULL.NCT", "");
    dir.Write("sub/inner.htm", "");
    OnHelp(t.app);
    auto& h = t.app.helpWindow;
    EXPECT_EQ(h.pageList.items, (std::vector<std::string>{"A.HTM", "b.html"}));
    OnHelpPageChosen(t.app, 1);
    ASSERT_EQ(t.desktop.opened.size(), 1u);
    EXPECT_EQ(t.desktop.opened[0], (dir.path() / "b.html").string());

    OnReadDocumentation(t.app);
    EXPECT_EQ(t.desktop.opened.size(), 1u);
    EXPECT_EQ(h.documentationLink.caption, " file://" + (dir.path() / "NOCTAGuide.htm").string());
    OnDocumentationLink(t.app);
    ASSERT_EQ(t.desktop.opened.size(), 2u);
    EXPECT_EQ(t.desktop.opened[1], "file://" + (dir.path() / "NOCTAGuide.htm").string());

    t.desktop.openSucceeds = false;  // a failed open changes nothing but says so
    OnHelpPageChosen(t.app, 0);
    EXPECT_EQ(h.pageList.items.size(), 2u);
}

TEST(DesktopCannotOpen, MatchesHelpPagesAndTheAddressSaySoNamingThePath) {
    TestApp t;
    TempDir dir;
    t.s.files.appDir = dir.str();
    dir.Write("A.HTM", "");
    t.desktop.openSucceeds = false;  // no browser, no text viewer
    OnHelp(t.app);
    const std::string page = (dir.path() / "A.HTM").string();
    const std::string address = "file://" + (dir.path() / "NOCTAGuide.htm").string();
    const std::string matches = (dir.path() / "MATCHES.TXT").string();
    OnHelpPageChosen(t.app, 0);
    OnDocumentationLink(t.app);
    OnSaveMatches(t.app);  // no search open: View Matches
    ASSERT_EQ(t.dialogs.messagesShown.size(), 3u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text, CannotOpenDocumentMessage(page));
    EXPECT_EQ(t.dialogs.messagesShown[1].text, CannotOpenDocumentMessage(address));
    EXPECT_EQ(t.dialogs.messagesShown[2].text, CannotOpenDocumentMessage(matches));
    EXPECT_EQ(t.dialogs.messagesShown[0].text.rfind("Cannot open " + page + "\n", 0), 0u);

    t.s.script.active = true;  // a script shows no boxes
    t.dialogs.messagesShown.clear();
    OnDocumentationLink(t.app);
    EXPECT_TRUE(t.dialogs.messagesShown.empty());
}

TEST(HelpWindow, AddressFromTheSettingAndAnEmptyFolder) {
    TestApp t;
    TempDir dir;
    t.s.files.appDir = dir.str();
    t.desktop.environment["NOCTA_DOC_URL"] = "https://example.org/nocta/";
    OnHelp(t.app);
    EXPECT_EQ(t.app.helpWindow.documentationLink.caption, " https://example.org/nocta/");
    EXPECT_TRUE(t.app.helpWindow.pageList.items.empty());
    OnHelpPageChosen(t.app, 0);
    EXPECT_TRUE(t.desktop.opened.empty());
    OnDocumentationLink(t.app);
    EXPECT_EQ(t.desktop.opened, (std::vector<std::string>{"https://example.org/nocta/"}));
}

// ---------------------------------------------------------------- the guide

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(UserGuide, EveryInternalLinkAndAnchorResolves) {
    const fs::path data = fs::path(NOCTA_SOURCE_DIR) / "data";
    std::vector<fs::path> pages;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        std::string ext = entry.path().extension().string();
        if (ext == ".htm" || ext == ".html") pages.push_back(entry.path());
    }
    ASSERT_GE(pages.size(), 13u);
    ASSERT_TRUE(fs::exists(data / "NOCTAGuide.htm"));
    ASSERT_TRUE(fs::exists(data / "ScriptingNOCTA.htm"));

    const std::regex idPattern(R"re(\sid="([^"]+)")re");
    const std::regex linkPattern(R"re(\s(href|src)="([^"]*)")re");
    std::set<std::string> linkedPages;
    for (const auto& page : pages) {
        SCOPED_TRACE(page.filename().string());
        std::string html = ReadAll(page);
        EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
        EXPECT_NE(html.find("<title>"), std::string::npos);
        EXPECT_NE(html.find("</html>"), std::string::npos);
        for (auto it = std::sregex_iterator(html.begin(), html.end(), linkPattern); it != std::sregex_iterator();
             ++it) {
            std::string target = (*it)[2];
            SCOPED_TRACE(target);
            ASSERT_FALSE(target.empty());
            if (target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0) continue;
            std::string file = target.substr(0, target.find('#'));
            std::string anchor = target.find('#') == std::string::npos ? "" : target.substr(target.find('#') + 1);
            fs::path resolved = file.empty() ? page : (page.parent_path() / file).lexically_normal();
            // Screenshots come with the program's images; every other target must exist now.
            bool screenshot = file.rfind("docs/", 0) == 0 && !fs::exists(data / "docs");
            if (!screenshot) {
                EXPECT_TRUE(fs::exists(resolved)) << "missing " << resolved;
            }
            if (!file.empty() && resolved.extension() == ".htm") linkedPages.insert(resolved.filename().string());
            if (!anchor.empty() && fs::exists(resolved)) {
                std::string other = ReadAll(resolved);
                EXPECT_NE(other.find(" id=\"" + anchor + "\""), std::string::npos) << "no anchor " << anchor;
            }
        }
        std::set<std::string> ids;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), idPattern); it != std::sregex_iterator(); ++it) {
            EXPECT_TRUE(ids.insert((*it)[1]).second) << "duplicate id " << (*it)[1];
        }
    }
    for (const auto& page : pages) {
        if (page.filename() == "NOCTAGuide.htm") continue;
        EXPECT_TRUE(linkedPages.count(page.filename().string())) << page.filename() << " is linked from no page";
    }
}

}  // namespace
}  // namespace nocta
