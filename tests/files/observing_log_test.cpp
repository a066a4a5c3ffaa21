#include "actions/observing_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kernel/body.h"
#include "kernel/scope_protocol.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/controls.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/script_run.h"
#include "state/search_state.h"
#include "state/solar_scratch.h"
#include "state/telescope_settings.h"
#include "support/fake_platform.h"

namespace fs = std::filesystem;

namespace nocta::testing {
namespace {

struct ObservingLogTest : ::testing::Test {
    TempDir dir;
    TestApp t;
    ObservingLogTest() {
        auto& s = t.s;
        s.files.appDir = dir.str();
        FillCalendarTables(s);
        t.clock.now = {2026, 12, 18, 21, 30, 5};
        ReadSystemClock(t.app.platform.clock, s.clock, s.object);
        s.clock.gmtOffset = 5;  // UT is 02:30 of the next day
        ComputeTimes(s);
        s.observer.latitudeDegrees = 40;
        s.observer.latitudeMinutes = 7.26;
        s.observer.longitudeDegrees = 74;
        s.observer.longitudeMinutes = 0.45;  // rounds to 0.4 (halves to even)
        s.telescope.protocol = ScopeProtocol::Meade;
        s.files.homeFileName = "NOCTA.HOM";
    }
    void SelectCatalogObject(const std::string& name1) {
        auto& s = t.s;
        s.object.source = ObjectSource::Record;
        s.object.body = Body::None;
        s.object.name1 = name1;
        s.object.name2 = "NGC 6720";
        s.object.name3 = "Ring Nebula";
        s.object.name4 = "planetary";
        s.object.name5 = "";
        s.object.apparentAltitude = 45.25;  // rounds to 45.2
        s.object.magnitudeText = "8.8";
    }
    std::string Log() const { return dir.Read("NOCTALOG.TXT"); }
};

const std::string kHeader =
    "  \r\n"
    "OBSERVING NOTES WRITTEN 18-12-2026 STARTING 21:30:05 LOCAL TIME, GMT= 02:30:05 + LOCATION FILE: NOCTA.HOM"
    " LAT= 40 ° 7.3 ' LONG= 74 ° 0.4 ' GOTO SCOPE= 4 \r\n"
    "  \r\n";

TEST_F(ObservingLogTest, FirstNoteWritesHeaderObjectLineAndNote) {
    SelectCatalogObject("M 57");
    ASSERT_TRUE(
        WriteLogEntry(t.app.state, t.app.platform.dialogs, t.app.platform.console, "faint ring, averted vision"));
    const std::string object = "M 57 NGC 6720 Ring Nebula planetary  Alt= 45.2 ° MAG=8.8 18-12-2026 21:30:05\r\n";
    EXPECT_EQ(Log(), kHeader + object + "faint ring, averted vision\r\n");

    // The same object again: only the note. Another object: its line first.
    ASSERT_TRUE(WriteLogEntry(t.app.state, t.app.platform.dialogs, t.app.platform.console, "central star not seen"));
    SelectCatalogObject("M 27");
    ASSERT_TRUE(WriteLogEntry(t.app.state, t.app.platform.dialogs, t.app.platform.console, "dumbbell"));
    EXPECT_EQ(Log(), kHeader + object + "faint ring, averted vision\r\n" + "central star not seen\r\n" +
                         "M 27 NGC 6720 Ring Nebula planetary  Alt= 45.2 ° MAG=8.8 18-12-2026 21:30:05\r\n" +
                         "dumbbell\r\n");
}

TEST_F(ObservingLogTest, EveryNoteWithoutAnObjectHasItsLine) {
    t.s.clock.usDateOrder = true;
    WriteLogEntry(t.app.state, t.app.platform.dialogs, t.app.platform.console, "clouds");
    WriteLogEntry(t.app.state, t.app.platform.dialogs, t.app.platform.console, "still clouds");
    const std::string log = Log();
    EXPECT_NE(log.find("OBSERVING NOTES WRITTEN 12-18-2026 STARTING"), std::string::npos);
    const std::string tail =
        "No Object Selected  12-18-2026 21:30:05\r\nclouds\r\n"
        "No Object Selected  12-18-2026 21:30:05\r\nstill clouds\r\n";
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
}

TEST_F(ObservingLogTest, ScriptLogRepeatsTheObjectLineBeforeEveryEntry) {
    t.s.script.active = true;
    SelectCatalogObject("M 57");
    WriteLogEntry(t.app.state, t.app.platform.dialogs, t.app.platform.console, "FIND=M 57 Found");
    WriteLogEntry(t.app.state, t.app.platform.dialogs, t.app.platform.console, "GOTO=1 Done");
    const std::string log = Log();
    EXPECT_EQ(log.find("COMMAND LOG WRITTEN 18-12-2026 STARTING 21:30:05"), 4u);
    const std::string object = "M 57 NGC 6720 Ring Nebula planetary  Alt= 45.2 ° MAG=8.8 18-12-2026 21:30:05\r\n";
    EXPECT_EQ(log.substr(log.find(object)), object + "FIND=M 57 Found\r\n" + object + "GOTO=1 Done\r\n");
    // A cleared files.lastLogName (as a script's STAY leaves it) brings a new header.
    t.s.files.lastLogName.clear();
    WriteLogEntry(t.app.state, t.app.platform.dialogs, t.app.platform.console, "again");
    EXPECT_NE(Log().find("COMMAND LOG WRITTEN", 10), std::string::npos);
}

TEST_F(ObservingLogTest, ObjectLinesByKind) {
    struct Case {
        const char* name;
        int16_t kind;
        std::string magnitude;
        std::string expected;
    } cases[] = {
        {"no magnitude", -1, "", "M 57 NGC 6720 Ring Nebula planetary  Alt= 45.2 ° 18-12-2026 21:30:05"},
        {"long magnitude cut to 5", -1, "12.345",
         "M 57 NGC 6720 Ring Nebula planetary  Alt= 45.2 ° MAG=12.34 18-12-2026 21:30:05"},
        {"Sun", 0, "", "Sun Dist=0.98 AU. Alt= 45.2 ° Size= 32.5' 18-12-2026 21:30:05"},
        {"Moon", 3, "",
         "Moon Phase= Wax Gibb Elongation= 155° Evening Dist = 402,793.7 km  Size= 29.7'  0.95x avg . Alt= 45.2 ° "
         "18-12-2026 21:30:05"},
        {"planet", 5, "", "Jupiter Dist=4.2 AU 120d Evening. Alt= 45.2 ° Size= 47.0\" 18-12-2026 21:30:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d;
        TestApp a;
        a.s = t.s;
        a.s.files.appDir = d.str();
        a.s.object.source = ObjectSource::Found;
        a.s.object.body = static_cast<Body>(c.kind);
        a.s.object.apparentAltitude = 45.25;
        a.s.object.magnitudeText = c.magnitude;
        a.s.object.name1 = "M 57";
        a.s.object.name2 = "NGC 6720";
        a.s.object.name3 = "Ring Nebula";
        a.s.object.name4 = "planetary";
        a.s.object.name5 = "";
        // A body's line is built from its values, not from what the labels show.
        for (ControlModel* label : {&a.app.mainWindow.name2Label, &a.app.mainWindow.name3Label,
                                    &a.app.mainWindow.name4Label, &a.app.mainWindow.name5Label})
            label->caption = "stale label";
        if (c.kind == 0) {
            a.s.object.name1 = "Sun";
            a.s.object.name2 = "0.98 AU";
            a.s.object.planetDistanceAu = 1;
            a.s.solar.planetSizeAt1Au[0] = 1950;  // 32.5' at 1 AU
        }
        if (c.kind == 3) {
            a.s.object.name1 = "Moon";
            a.s.solar.moonPhaseText = "Wax Gibb";
            a.s.solar.moonElongationText = "155° Evening";
            a.s.object.moonDistanceKm = 402793.7f;
            a.s.object.moonDiameterArcmin = 29.7f;
        }
        if (c.kind == 5) {
            a.s.object.name1 = "Jupiter";
            a.s.object.name2 = "4.2 AU";
            a.s.object.name3 = "120d Evening";
            a.s.object.planetDistanceAu = 4.2;
            a.s.solar.planetSizeAt1Au[5] = 197.4;  // 47.0" at 4.2 AU
        }
        ASSERT_TRUE(WriteLogEntry(a.app.state, a.app.platform.dialogs, a.app.platform.console, "note"));
        EXPECT_EQ(d.Read("NOCTALOG.TXT").substr(kHeader.size()), c.expected + "\r\nnote\r\n");
    }
}

TEST_F(ObservingLogTest, CatalogTextIsWrittenAsUtf8) {
    SelectCatalogObject("NGC 2070");
    t.s.object.name3 = "Tarantula \xB0";  // a Latin-1 degree sign from a catalog
    WriteLogEntry(t.app.state, t.app.platform.dialogs, t.app.platform.console, "très belle");  // typed: already UTF-8
    const std::string log = Log();
    EXPECT_NE(log.find("Tarantula \xC2\xB0 planetary"), std::string::npos);
    EXPECT_NE(log.find("très belle\r\n"), std::string::npos);
    EXPECT_EQ(ToUtf8Text("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(ToUtf8Text("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(ToUtf8Text("\xC3"), "\xC3\x83");  // cut-off sequence: not UTF-8
}

TEST_F(ObservingLogTest, EntriesAreAppendedToAnExistingLog) {
    dir.Write("NOCTALOG.TXT", "old night\r\n");
    WriteLogEntry(t.app.state, t.app.platform.dialogs, t.app.platform.console, "new night");
    EXPECT_EQ(Log().rfind("old night\r\n  \r\nOBSERVING NOTES", 0), 0u);
}

TEST_F(ObservingLogTest, AnUnwritableLogBeepsShowsTheMessageAndKeepsTheHeaderDue) {
    fs::create_directory(dir.path() / "NOCTALOG.TXT");  // a folder in the log's place
    SelectCatalogObject("M 57");
    EXPECT_FALSE(WriteLogEntry(t.app.state, t.app.platform.dialogs, t.app.platform.console, "lost"));
    EXPECT_EQ(t.dialogs.beeps, 1);
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text, "CAN'T WRITE TO OBSERVING LOG NOCTALOG.TXT");
    EXPECT_EQ(t.s.files.lastLogName, "");

    fs::remove(dir.path() / "NOCTALOG.TXT");
    ASSERT_TRUE(WriteLogEntry(t.app.state, t.app.platform.dialogs, t.app.platform.console, "kept"));
    EXPECT_EQ(Log().rfind(kHeader, 0), 0u);
}

TEST_F(ObservingLogTest, ObservingLogButtonAsksUntilABlankLine) {
    SelectCatalogObject("M 57");
    t.dialogs.inputAnswers = {"first", "second", ""};
    OnObservingLog(t.app);
    ASSERT_EQ(t.dialogs.inputsAsked.size(), 3u);
    EXPECT_EQ(t.dialogs.inputsAsked[0].prompt, "Enter Observing Notes for M 57 - a blank line exits");
    EXPECT_EQ(t.dialogs.inputsAsked[0].title, "Write to Observing Log  NOCTALOG.TXT");
    EXPECT_EQ(t.dialogs.inputsAsked[1].title, "Write to Observing Log");
    EXPECT_EQ(t.dialogs.inputsAsked[2].prompt, t.dialogs.inputsAsked[0].prompt);
    const std::string log = Log();
    EXPECT_EQ(log.substr(log.size() - 15), "first\r\nsecond\r\n");
}

TEST_F(ObservingLogTest, BlankFirstAnswerWritesNothing) {
    OnObservingLog(t.app);
    EXPECT_FALSE(fs::exists(dir.path() / "NOCTALOG.TXT"));
    EXPECT_EQ(t.s.files.lastLogName, "");
}

TEST_F(ObservingLogTest, TransientObjectsAreNamedByTheirSecondName) {
    SelectCatalogObject("C/2025 A1");
    t.s.object.name2 = "Comet Nova";
    t.s.search.transientCatalog = true;
    OnObservingLog(t.app);
    EXPECT_EQ(t.dialogs.inputsAsked.at(0).prompt, "Enter Observing Notes for Comet Nova - a blank line exits");
}

}  // namespace
}  // namespace nocta::testing
