#include "actions/home_file.h"
#include "kernel/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "actions/goto.h"
#include "actions/load_window.h"
#include "actions/scope_families.h"
#include "app/startup.h"
#include "devices/port_names.h"
#include "files/home_bytes.h"
#include "kernel/night_palette.h"
#include "state/appearance.h"
#include "state/catalog_window_model.h"
#include "state/clock_state.h"
#include "state/files_state.h"
#include "state/load_window_model.h"
#include "state/main_window_model.h"
#include "state/observer.h"
#include "state/precise_positions.h"
#include "state/script_run.h"
#include "state/serial_device.h"
#include "state/telescope_settings.h"
#include "state/telescope_window_model.h"
#include "support/fake_platform.h"

namespace fs = std::filesystem;

namespace nocta::testing {
namespace {

const std::string kUnreadable = "Unable to read Home Location file ";

double Radians(double degrees) { return degrees / kDegreesPerRadian; }

// A complete file as the layout table gives it, remembering where each field ends.
struct SiteFile {
    HomeBytes bytes;
    std::size_t endOfField11 = 0, endOfField12 = 0, endOfField13 = 0;
};

SiteFile MakeSiteFile(double model = 10000, double version = 6.11, double firstUse = 2461000.25) {
    SiteFile f;
    f.bytes
        .Double(Radians(40.121))               // 1 latitude
        .Double(Radians(74.0083))              // 2 longitude, west
        .Single(5)                             // 3 zone offset
        .Integer(192)                          // 4 background
        .Long(65535);                          // 5 text colour
    if (model == static_cast<int16_t>(model))  // 6 telescope model, in the smallest type that holds it
        f.bytes.Integer(static_cast<int16_t>(model));
    else
        f.bytes.Long(static_cast<int32_t>(model));
    f.bytes
        .Integer(2)              // 7 port
        .Int16(-1)               // 8 offset set by the user
        .Boolean(false)          // 9 location from GPS
        .Boolean(true)           // 10 GPS sets the location only
        .TaggedDouble(version);  // 11 version
    f.endOfField11 = f.bytes.size();
    f.bytes.Boolean(false);  // 12 telescope has GPS
    f.endOfField12 = f.bytes.size();
    f.bytes.TaggedDouble(firstUse);  // 13 first use
    f.endOfField13 = f.bytes.size();
    for (int i = 0; i < 9; ++i) f.bytes.Integer(0);
    f.bytes.Zeros(512);
    return f;
}

struct HomeFileTest : ::testing::Test {
    TempDir dir;
    TestApp t;
    HomeFileTest() {
        t.s.files.appDir = dir.str();
        t.desktop.desktopFolder = (dir.path() / "Desktop").string();
        fs::create_directory(t.desktop.desktopFolder);
    }
    std::string PathOf(const std::string& name) const { return (dir.path() / name).string(); }
};

TEST_F(HomeFileTest, WriterPutsEveryFieldWhereTheLayoutSays) {
    auto& s = t.s;
    s.observer.latitude = Radians(-33.5);
    s.observer.longitude = Radians(-151.25);
    s.clock.gmtOffset = -10;             // exact in single precision
    s.appearance.backColour = 16777215;  // needs a long
    s.appearance.foreColour = 64;        // fits an integer
    s.telescope.model = 405;
    s.telescope.protocol = ScopeProtocol::Meade;
    s.telescope.comPort = 3;
    s.clock.gmtOffsetManual = true;
    s.observer.locationFromGps = true;
    s.telescope.gpsLocationOnly = false;
    s.telescope.hasGps = true;
    s.files.firstUseDate = 2460000.5;
    s.files.homeFileName = "SITE.HOM";
    ASSERT_TRUE(WriteHomeFile(t.app));

    HomeBytes expected;
    expected.Double(Radians(-33.5))
        .Double(Radians(-151.25))
        .Single(-10)
        .Long(16777215)
        .Integer(64)
        .Integer(405)
        .Integer(3)
        .Int16(-1)
        .Boolean(true)
        .Boolean(false)
        .TaggedDouble(6.11)
        .Boolean(true)
        .TaggedDouble(2460000.5);
    for (int i = 0; i < 9; ++i) expected.Integer(0);
    expected.Zeros(512);
    EXPECT_EQ(dir.Read("SITE.HOM"), expected.str());
    EXPECT_EQ(EncodeHomeFile(s), expected.str());
}

TEST_F(HomeFileTest, SavedInNightVisionKeepsTheSchemeItCovers) {
    auto& s = t.s;
    s.appearance.nightVision = true;
    s.appearance.backColour = kNightBackground;
    s.appearance.foreColour = 0x80000008u;
    s.appearance.savedBackColour = 16777215;
    s.appearance.savedForeColour = 64;
    std::string bytes = EncodeHomeFile(s);
    HomeBytes head;
    head.Double(0).Double(0).Single(0).Long(16777215).Integer(64);
    EXPECT_EQ(bytes.substr(0, head.size()), head.str());
}

TEST_F(HomeFileTest, OddValuesTakeTheTypeThatHoldsThemExactly) {
    auto& s = t.s;
    s.clock.gmtOffset = 0.1;                // not a single: written as a double
    s.appearance.foreColour = 0x80000008u;  // night vision's system colour: a negative long
    s.telescope.model = 40000;              // past the integer range
    s.telescope.protocol = ScopeProtocol::Meade;
    std::string bytes = EncodeHomeFile(s);
    HomeBytes head;
    head.Double(0).Double(0).TaggedDouble(0.1).Integer(192).Long(static_cast<int32_t>(0x80000008u)).Long(40000);
    EXPECT_EQ(bytes.substr(0, head.size()), head.str());

    // A model code below 100 is stored as the telescope family.
    s.telescope.model = 7;
    s.telescope.protocol = ScopeProtocol::CelestronClassic;
    HomeBytes model;
    model.Integer(2);
    EXPECT_EQ(EncodeHomeFile(s).substr(16 + 10 + 4 + 6, 4), model.str());
}

TEST_F(HomeFileTest, RoundTripGivesBackEveryFieldAndTheFiller) {
    auto& s = t.s;
    s.observer.latitude = Radians(51.4779);
    s.observer.longitude = Radians(-0.0015);  // just east of Greenwich
    s.clock.gmtOffset = 5.75;
    s.clock.gmtOffsetManual = true;
    s.appearance.backColour = 16777215;
    s.appearance.foreColour = 64;
    s.telescope.model = 405;
    s.telescope.protocol = ScopeProtocol::Meade;
    s.telescope.comPort = 8;
    s.observer.locationFromGps = true;
    s.observer.heightMetres = 2850;  // a GPS fix's, for the session only
    s.telescope.gpsLocationOnly = true;
    s.telescope.hasGps = true;
    s.files.firstUseDate = 2461000.75;
    s.files.homeFileName = "round.hom";
    ASSERT_TRUE(WriteHomeFile(t.app));
    const std::string written = dir.Read("round.hom");
    ASSERT_EQ(written.size(), EncodeHomeFile(s).size());
    EXPECT_EQ(written.substr(written.size() - 512), std::string(512, '\0'));

    TestApp back;
    back.s.files.appDir = dir.str();
    back.s.files.homeFileName = "round.hom";
    back.s.observer.heightMetres = 1234;
    double firstUse = ReadHomeFile(back.app);
    EXPECT_FALSE(back.s.exitRequested);
    EXPECT_EQ(firstUse, 2461000.75);
    EXPECT_EQ(back.s.observer.latitude, s.observer.latitude);
    EXPECT_EQ(back.s.observer.longitude, s.observer.longitude);
    EXPECT_EQ(back.s.clock.gmtOffset, 5.75);
    EXPECT_EQ(back.s.clock.standardGmtOffset, 5.75);
    EXPECT_TRUE(back.s.clock.gmtOffsetManual);
    EXPECT_EQ(back.s.appearance.backColour, 16777215u);
    EXPECT_EQ(back.s.appearance.foreColour, 64u);
    EXPECT_EQ(back.s.appearance.dialogBackColour, 16777215u);
    EXPECT_EQ(back.s.telescope.model, 405);
    EXPECT_EQ(back.s.telescope.protocol, ScopeProtocol::Meade);
    EXPECT_EQ(back.s.telescope.comPort, 8);
    EXPECT_TRUE(back.s.observer.locationFromGps);
    EXPECT_EQ(back.s.observer.heightMetres, 0);  // the file keeps no height
    EXPECT_TRUE(back.s.telescope.gpsLocationOnly);
    EXPECT_TRUE(back.s.telescope.hasGps);
    EXPECT_EQ(back.s.files.homeFileVersion, 6.11);
    EXPECT_FALSE(back.s.files.configChanged);
    EXPECT_EQ(back.s.observer.latitudeDegrees, 51);
    EXPECT_NEAR(back.s.observer.latitudeMinutes, 28.674, 1e-9);
    EXPECT_EQ(back.s.observer.longitudeDegrees, 0);
    EXPECT_EQ(back.s.observer.longitudeSign, "-");
    EXPECT_EQ(back.s.observer.longitudeSignFlag, -1);
    EXPECT_TRUE(back.timer.running);
    EXPECT_EQ(back.app.mainWindow.backColour, 16777215u);

    // Written again unchanged (and without the height), the bytes are the same.
    back.s.files.firstUseDate = firstUse;
    ASSERT_TRUE(WriteHomeFile(back.app));
    EXPECT_EQ(dir.Read("round.hom"), written);
}

// Fixtures that must not load: the message, the name back to NOCTA.HOM, the
// program asked to end, and the file left as it was.
TEST_F(HomeFileTest, UnreadableFilesShowTheMessageAndEndTheProgram) {
    static const double nan = std::numeric_limits<double>::quiet_NaN();
    auto from = [](auto build) {
        HomeBytes b;
        build(b);
        return b.str();
    };
    auto goodTail = [](HomeBytes& b) {
        b.Integer(10000).Integer(1).Int16(0).Boolean(false).Boolean(false).TaggedDouble(6.11);
    };
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one byte", std::string(1, '\x01')},
        {"unknown type code for the offset", from([&](HomeBytes& b) {
             b.Double(0.7).Double(1.2).Tag(17).Int16(5).Integer(192).Integer(static_cast<int16_t>(0xFFFF));
             goodTail(b);
         })},
        {"text running past the end",
         from([](HomeBytes& b) { b.Double(0.7).Double(1.2).Tag(8).Int16(400).Zeros(10); })},
        {"latitude not a number", from([&](HomeBytes& b) {
             b.Double(nan).Double(1.2).Single(5).Integer(192).Long(65535);
             goodTail(b);
         })},
        {"latitude past the pole", from([&](HomeBytes& b) {
             b.Double(2.0).Double(1.2).Single(5).Integer(192).Long(65535);
             goodTail(b);
         })},
        {"huge longitude", from([&](HomeBytes& b) {
             b.Double(0.7).Double(1e300).Single(5).Integer(192).Long(65535);
             goodTail(b);
         })},
        {"infinite offset", from([&](HomeBytes& b) {
             b.Double(0.7).Double(1.2).Single(std::numeric_limits<float>::infinity()).Integer(192).Long(65535);
             goodTail(b);
         })},
        {"colour not a whole number", from([&](HomeBytes& b) {
             b.Double(0.7).Double(1.2).Single(5).TaggedDouble(1e20).Long(65535);
             goodTail(b);
         })},
        {"model code that is not a number", from([&](HomeBytes& b) {
             b.Double(0.7)
                 .Double(1.2)
                 .Single(5)
                 .Integer(192)
                 .Long(65535)
                 .TaggedDouble(nan)
                 .Integer(1)
                 .Int16(0)
                 .Boolean(false)
                 .Boolean(false)
                 .TaggedDouble(6.11);
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp a;
        a.s.files.appDir = dir.str();
        a.s.files.homeFileName = "BAD.HOM";
        dir.Write("BAD.HOM", c.bytes);
        ReadHomeFile(a.app);
        ASSERT_EQ(a.dialogs.messagesShown.size(), 1u);
        EXPECT_EQ(a.dialogs.messagesShown[0].text,
                  kUnreadable + PathOf("BAD.HOM") + "\n\rDid you extract that file into the install directory?");
        EXPECT_TRUE(a.s.exitRequested);
        EXPECT_NE(a.s.exitCode, 0);
        EXPECT_EQ(a.s.files.homeFileName, "NOCTA.HOM");
        EXPECT_EQ(a.s.observer.latitude, 0);
        EXPECT_FALSE(a.timer.running);
        EXPECT_EQ(dir.Read("BAD.HOM"), c.bytes);
    }
}

TEST_F(HomeFileTest, MissingFileIsUnreadable) {
    t.s.files.homeFileName = "NONE.HOM";
    ReadHomeFile(t.app);
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text.rfind(kUnreadable + PathOf("NONE.HOM"), 0), 0u);
    EXPECT_TRUE(t.s.exitRequested);
    EXPECT_FALSE(fs::exists(PathOf("NONE.HOM")));
}

// Cut at every byte up to past field 13: before the end of field 11 the file is
// unreadable; after it, whatever is there loads and a missing date reads as 0.
TEST_F(HomeFileTest, TruncatedAnywhereLoadsWhatItCanOrGivesTheMessage) {
    SiteFile full = MakeSiteFile();
    for (std::size_t length = 0; length <= full.endOfField13 + 3; ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::string bytes = full.bytes.str().substr(0, length);
        dir.Write("CUT.HOM", bytes);
        TestApp a;
        a.s.files.appDir = dir.str();
        a.s.files.homeFileName = "CUT.HOM";
        double firstUse = ReadHomeFile(a.app);
        if (length < full.endOfField11) {
            EXPECT_TRUE(a.s.exitRequested);
            EXPECT_EQ(a.dialogs.messagesShown.size(), 1u);
        } else {
            EXPECT_FALSE(a.s.exitRequested);
            EXPECT_TRUE(a.dialogs.messagesShown.empty());
            EXPECT_NEAR(a.s.observer.latitudeDegrees + a.s.observer.latitudeMinutes / 60, 40.121, 1e-9);
            EXPECT_EQ(a.s.telescope.comPort, 2);
            EXPECT_TRUE(a.s.telescope.gpsLocationOnly);
            EXPECT_EQ(firstUse, length >= full.endOfField13 ? 2461000.25 : 0);
        }
        EXPECT_EQ(dir.Read("CUT.HOM"), bytes);
    }
}

// Values of any listed type are read as numbers; later fields that cannot be
// read leave their targets alone.
TEST_F(HomeFileTest, TaggedValuesOfEveryTypeAreReadAsNumbers) {
    HomeBytes b;
    b.Double(Radians(-0.5))          // half a degree south
        .Double(Radians(118.30033))  // west
        .Text(" 7.5 hours")          // offset as text
        .Long(16777215)              // background
        .Integer(64)                 // text colour
        .TaggedDouble(10000)         // model as a double
        .Single(4)                   // port as a single
        .Int16(-1)
        .Integer(1)     // a Boolean stored as an integer 1
        .Empty()        // an empty Boolean
        .Single(6.11f)  // version as a single: a hair above the double 6.11
        .Boolean(true)
        .Date(2461100.5);  // first use as a date
    dir.Write("TYPES.HOM", b.str());
    t.s.files.homeFileName = "TYPES.HOM";
    double firstUse = ReadHomeFile(t.app);
    ASSERT_FALSE(t.s.exitRequested);
    EXPECT_EQ(firstUse, 2461100.5);
    EXPECT_EQ(t.s.clock.gmtOffset, 7.5);
    EXPECT_EQ(t.s.appearance.backColour, 16777215u);
    EXPECT_EQ(t.s.appearance.foreColour, 64u);
    EXPECT_EQ(t.s.telescope.model, 10000);
    EXPECT_EQ(t.s.telescope.protocol, ScopeProtocol::None);
    EXPECT_EQ(t.s.telescope.comPort, 4);
    EXPECT_TRUE(t.s.observer.locationFromGps);
    EXPECT_FALSE(t.s.telescope.gpsLocationOnly);
    EXPECT_FLOAT_EQ(static_cast<float>(t.s.files.homeFileVersion), 6.11f);
    EXPECT_FALSE(t.s.files.configChanged);
    EXPECT_EQ(t.s.observer.latitudeSign, "-");
    EXPECT_EQ(t.s.observer.latitudeDegrees, 0);
    EXPECT_EQ(t.s.observer.latitudeSignFlag, -1);
    EXPECT_NEAR(t.s.observer.latitudeMinutes, 30, 1e-9);
    EXPECT_EQ(t.s.observer.longitudeDegrees, 118);
    EXPECT_FALSE(t.s.clock.usDateOrder);  // whole degrees of latitude 0
}

TEST_F(HomeFileTest, BadValuesAfterTheOptionsAreIgnored) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        HomeBytes tail;
        double firstUse;
    };
    std::vector<Case> cases;
    cases.push_back({"unknown code in field 12", HomeBytes().Tag(99).TaggedDouble(2461000), 0});
    cases.push_back({"not-a-number first use", HomeBytes().Boolean(false).TaggedDouble(nan), 0});
    cases.push_back({"first use as text", HomeBytes().Boolean(false).Text("2461000.5"), 2461000.5});
    cases.push_back({"first use cut short", HomeBytes().Boolean(false).Tag(5).Int16(1), 0});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SiteFile site = MakeSiteFile();
        std::string bytes = site.bytes.str().substr(0, site.endOfField11) + c.tail.str();
        dir.Write("TAIL.HOM", bytes);
        TestApp a;
        a.s.files.appDir = dir.str();
        a.s.files.homeFileName = "TAIL.HOM";
        EXPECT_EQ(ReadHomeFile(a.app), c.firstUse);
        EXPECT_FALSE(a.s.exitRequested);
        EXPECT_TRUE(a.dialogs.messagesShown.empty());
    }
}

TEST_F(HomeFileTest, LatitudeAndLongitudeSplitForDisplay) {
    struct Case {
        double latitude, longitude;
        double latDeg, latMin;
        const char* latSign;
        int16_t latFlag;
        double lonDeg, lonMin;
        const char* lonSign;
    } cases[] = {
        {40.121, 74.0083, 40, 7.26, "", 1, 74, 0.498, ""},
        {40.9995, -0.25, 41, 0, "", 1, 0, 15, "-"},      // 59.97 minutes: the next degree
        {-12.99925, -5.5, -13, 0, "-", 1, -5, 30, "-"},  // south: one degree further south
        {-0.5, 0, 0, 30, "-", -1, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latitude);
        HomeBytes b;
        b.Double(Radians(c.latitude))
            .Double(Radians(c.longitude))
            .Single(0)
            .Integer(192)
            .Long(65535)
            .Integer(10000)
            .Integer(1)
            .Int16(-1)
            .Boolean(false)
            .Boolean(false)
            .TaggedDouble(6.11);
        dir.Write("PLACE.HOM", b.str());
        TestApp a;
        a.s.files.appDir = dir.str();
        a.s.files.homeFileName = "PLACE.HOM";
        ReadHomeFile(a.app);
        EXPECT_EQ(a.s.observer.latitudeDegrees, c.latDeg);
        EXPECT_NEAR(a.s.observer.latitudeMinutes, c.latMin, 1e-6);
        EXPECT_EQ(a.s.observer.latitudeSign, c.latSign);
        EXPECT_EQ(a.s.observer.latitudeSignFlag, c.latFlag);
        EXPECT_EQ(a.s.observer.longitudeDegrees, c.lonDeg);
        EXPECT_NEAR(a.s.observer.longitudeMinutes, c.lonMin, 1e-6);
        EXPECT_EQ(a.s.observer.longitudeSign, c.lonSign);
    }
}

TEST_F(HomeFileTest, FirstRunOpensTheTelescopeWindowAndMakesTheLauncher) {
    SiteFile site = MakeSiteFile(/*model=*/0);
    dir.Write("NOCTA.HOM", site.bytes.str());
    t.s.telescope.hasGps = true;
    double firstUse = ReadHomeFile(t.app);
    EXPECT_TRUE(t.app.telescopeWindow.window.visible);
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text,
              "Make telescope selection and Com port selection. Then save options to avoid seeing this again");
    EXPECT_FALSE(t.s.telescope.hasGps);
    EXPECT_TRUE(fs::exists(fs::path(t.desktop.desktopFolder) / "NOCTA.desktop"));
    // Field 12 (a false Boolean) is taken as the first-use date.
    EXPECT_EQ(firstUse, 0);
    EXPECT_TRUE(t.timer.running);
}

TEST_F(HomeFileTest, OldVersionRunsTheFirstRunBranchToo) {
    SiteFile site = MakeSiteFile(/*model=*/10000, /*version=*/3.5);
    dir.Write("NOCTA.HOM", site.bytes.str());
    ReadHomeFile(t.app);
    EXPECT_TRUE(t.app.telescopeWindow.window.visible);
    EXPECT_TRUE(t.s.files.configChanged);
}

TEST_F(HomeFileTest, ScriptRunSkipsTheWindowAndTheMessageButNotTheRest) {
    SiteFile site = MakeSiteFile(/*model=*/0);
    dir.Write("NOCTA.HOM", site.bytes.str());
    t.s.script.commandLineHasScript = true;
    t.s.telescope.hasGps = true;
    ReadHomeFile(t.app);
    EXPECT_FALSE(t.app.telescopeWindow.window.visible);
    EXPECT_TRUE(t.dialogs.messagesShown.empty());
    EXPECT_FALSE(t.s.telescope.hasGps);
    EXPECT_TRUE(fs::exists(fs::path(t.desktop.desktopFolder) / "NOCTA.desktop"));
    EXPECT_TRUE(t.timer.running);
}

TEST_F(HomeFileTest, VersionDecidesWhetherTheExitAsksToSave) {
    for (double version : {6.1, 6.11, 7.0}) {
        SCOPED_TRACE(version);
        dir.Write("V.HOM", MakeSiteFile(10000, version).bytes.str());
        TestApp a;
        a.s.files.appDir = dir.str();
        a.s.files.homeFileName = "V.HOM";
        ReadHomeFile(a.app);
        EXPECT_EQ(a.s.files.configChanged, version < 6.11);
        EXPECT_EQ(a.s.files.homeFileVersion, version);
    }
}

TEST_F(HomeFileTest, ZoneOffsetComesFromTheComputerUnlessSetByTheUser) {
    t.clock.zone.biasMinutes = 300;
    t.clock.zone.daylightBiasMinutes = -60;
    t.clock.zone.daylightNow = true;
    HomeBytes b;
    b.Double(0.7)
        .Double(1.2)
        .TaggedDouble(9.5)
        .Integer(192)
        .Long(65535)
        .Integer(10000)
        .Integer(1)
        .Int16(0)
        .Boolean(false)
        .Boolean(false)
        .TaggedDouble(6.11);
    dir.Write("NOCTA.HOM", b.str());
    ReadHomeFile(t.app);
    EXPECT_FALSE(t.s.clock.gmtOffsetManual);
    EXPECT_EQ(t.s.clock.gmtOffset, 4);
    EXPECT_EQ(t.s.clock.standardGmtOffset, 5);
}

TEST_F(HomeFileTest, ColoursOfNightVisionAndOfTheSchemes) {
    struct Case {
        const char* name;
        int32_t back, fore;
        bool nightVision;
        Colour wantBack, wantFore, wantDialog;
    } cases[] = {
        {"stored during night vision", 128, static_cast<int32_t>(0x80000008u), false, 192, 65535, 255},
        {"stored during today's night vision", static_cast<int32_t>(kNightBackground),
         static_cast<int32_t>(0x80000008u), false, 192, 65535, 255},
        {"white", 16777215, 64, false, 16777215, 64, 16777215},
        {"red", 192, 65535, false, 192, 65535, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HomeBytes b;
        b.Double(0.7)
            .Double(1.2)
            .Single(5)
            .Long(c.back)
            .Long(c.fore)
            .Integer(10000)
            .Integer(1)
            .Int16(-1)
            .Boolean(false)
            .Boolean(false)
            .TaggedDouble(6.11);
        dir.Write("C.HOM", b.str());
        TestApp a;
        a.s.files.appDir = dir.str();
        a.s.files.homeFileName = "C.HOM";
        a.s.appearance.dialogBackColour = 16777215;  // a red file loaded over the white scheme
        ReadHomeFile(a.app);
        EXPECT_EQ(a.s.appearance.backColour, c.wantBack);
        EXPECT_EQ(a.s.appearance.foreColour, c.wantFore);
        EXPECT_EQ(a.s.appearance.dialogBackColour, c.wantDialog);
        EXPECT_EQ(a.app.mainWindow.backColour, c.wantBack);
        EXPECT_EQ(a.app.mainWindow.foreColour, c.wantFore);
        EXPECT_EQ(a.app.loadWindow.window.foreColour, c.wantFore);
        EXPECT_EQ(a.app.catalogWindow.window.foreColour, c.wantFore);
    }

    // In night vision the file's colours wait until night vision ends.
    HomeBytes b;
    b.Double(0.7)
        .Double(1.2)
        .Single(5)
        .Long(16777215)
        .Integer(64)
        .Integer(10000)
        .Integer(1)
        .Int16(-1)
        .Boolean(false)
        .Boolean(false)
        .TaggedDouble(6.11);
    dir.Write("C.HOM", b.str());
    TestApp a;
    a.s.files.appDir = dir.str();
    a.s.files.homeFileName = "C.HOM";
    a.s.appearance.nightVision = true;
    a.s.appearance.backColour = 128;
    a.s.appearance.foreColour = 0x80000008u;
    a.s.appearance.dialogBackColour = 128;
    ReadHomeFile(a.app);
    EXPECT_EQ(a.s.appearance.backColour, 128u);
    EXPECT_EQ(a.s.appearance.foreColour, 0x80000008u);
    EXPECT_EQ(a.s.appearance.savedBackColour, 16777215u);
    EXPECT_EQ(a.s.appearance.savedForeColour, 64u);
    EXPECT_EQ(a.s.appearance.savedDialogBackColour, 16777215u);
}

TEST(HomeFileName, ExtensionIsHom) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"site", "site.HOM"},     {"site.txt", "site.HOM"}, {"site.hom", "site.hom"},
        {"SITE.HOM", "SITE.HOM"}, {"a.b", "a.b.HOM"},       {"my.site", "my.site.HOM"},
    };
    for (const auto& c : cases) EXPECT_EQ(HomeFileNameWithExtension(c.in), c.out) << c.in;
}

TEST_F(HomeFileTest, SavingOverALongerFileKeepsItsTailAndWritesNineZeros) {
    // An old file of 800 bytes, all 0xAB.
    const std::string old(800, '\xAB');
    dir.Write("OLD.HOM", old);
    t.s.files.homeFileName = "OLD.HOM";
    t.s.telescope.model = 10000;
    ASSERT_TRUE(WriteHomeFile(t.app));
    const std::string encoded = EncodeHomeFile(t.s);
    const std::string now = dir.Read("OLD.HOM");
    ASSERT_EQ(now.size(), 800u);
    EXPECT_EQ(now.substr(0, encoded.size()), encoded);
    EXPECT_EQ(now.substr(encoded.size()), old.substr(encoded.size()));
    HomeBytes zeros;
    for (int i = 0; i < 9; ++i) zeros.Integer(0);
    EXPECT_EQ(now.substr(encoded.size() - 512 - zeros.size(), zeros.size()), zeros.str());
    // Nothing is left behind but the file itself.
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir.path())) entries += e.path().filename() != "Desktop";
    EXPECT_EQ(entries, 1);
}

TEST_F(HomeFileTest, SavingThroughALinkUpdatesTheLinkedFile) {
    fs::create_directory(dir.path() / "sites");
    dir.Write("sites/real.HOM", std::string(10, 'x'));
    fs::create_symlink(dir.path() / "sites" / "real.HOM", dir.path() / "LINK.HOM");
    t.s.files.homeFileName = "LINK.HOM";
    ASSERT_TRUE(WriteHomeFile(t.app));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "LINK.HOM"));
    EXPECT_EQ(dir.Read("sites/real.HOM"), EncodeHomeFile(t.s));
}

TEST_F(HomeFileTest, FailedSaveShowsItsMessageAndLeavesTheOldFile) {
    // A folder where the file should be, and a folder that does not exist.
    fs::create_directory(dir.path() / "BUSY.HOM");
    t.s.files.homeFileName = "BUSY.HOM";
    EXPECT_FALSE(WriteHomeFile(t.app));
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text, "Unable to Write Home Location file " + PathOf("BUSY.HOM"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "BUSY.HOM"));

    TestApp a;
    a.s.files.appDir = (dir.path() / "missing").string();
    EXPECT_FALSE(WriteHomeFile(a.app));
    ASSERT_EQ(a.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(a.dialogs.messagesShown[0].text,
              "Unable to Write Home Location file " + (dir.path() / "missing" / "NOCTA.HOM").string());
    EXPECT_FALSE(a.s.exitRequested);
}

TEST_F(HomeFileTest, SaveButtonAsksForTheNameAndClearsTheChangeMark) {
    t.s.files.configChanged = true;
    t.dialogs.inputAnswers = {"backyard"};
    OnSaveHome(t.app);
    ASSERT_EQ(t.dialogs.inputsAsked.size(), 1u);
    EXPECT_EQ(t.dialogs.inputsAsked[0].prompt, "Enter new file name or click 'OK' to keep the name unchanged");
    EXPECT_EQ(t.dialogs.inputsAsked[0].title, "Save Parameters in Home File");
    EXPECT_EQ(t.dialogs.inputsAsked[0].defaultText, "NOCTA.HOM");
    EXPECT_EQ(t.s.files.homeFileName, "backyard.HOM");
    EXPECT_TRUE(fs::exists(PathOf("backyard.HOM")));
    EXPECT_FALSE(t.s.files.configChanged);

    // Cancel: nothing written, nothing changed.
    t.s.files.configChanged = true;
    OnSaveHome(t.app);
    EXPECT_TRUE(t.s.files.configChanged);
    EXPECT_EQ(t.s.files.homeFileName, "backyard.HOM");

    // A save that fails keeps the change mark, so the exit still asks.
    fs::create_directory(dir.path() / "ro.HOM");
    t.dialogs.inputAnswers = {"ro"};
    OnSaveHome(t.app);
    EXPECT_TRUE(t.s.files.configChanged);
    EXPECT_EQ(t.dialogs.messagesShown.size(), 1u);
}

// A port system that only counts what is opened: a GoTo that reaches no port sent nothing.
struct CountingSerial : SerialSystem {
    int opened = 0;
    std::unique_ptr<SerialPort> Open(const std::string&, int& code) override {
        ++opened;
        code = 2;
        return nullptr;
    }
    std::string ErrorText(int) override { return "refused"; }
};

TEST_F(HomeFileTest, ModelCodeOfNoFamilyIsNoTelescopeThatNeverSlews) {
    struct Case {
        double code;
        ScopeProtocol protocol;
        double model;  // kept after reading
        bool message;  // "does not know" shown
    };
    const Case cases[] = {
        // Hundreds no family has: a newer program's telescope or a damaged file.
        {950, ScopeProtocol::None, 10000, true},
        {3276700, ScopeProtocol::None, 10000, true},
        // The INDI mount is model 10000 with its reserved values, never a code of its own.
        {501, ScopeProtocol::None, 10000, true},
        {599, ScopeProtocol::None, 10000, true},
        // A model the table lacks in a family it knows speaks that family's protocol.
        {109, ScopeProtocol::Celestron, 109, false},
        {302, ScopeProtocol::CelestronClassicSmall, 302, false},
        {407, ScopeProtocol::Meade, 407, false},
        {10000, ScopeProtocol::None, 10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        dir.Write("SITE.HOM", MakeSiteFile(c.code).bytes.str());
        TestApp back;
        CountingSerial serial;
        AttachSerial(back.app, serial);
        back.s.files.appDir = dir.str();
        back.s.files.homeFileName = "SITE.HOM";
        ReadHomeFile(back.app);
        ASSERT_FALSE(back.s.exitRequested);
        EXPECT_EQ(back.s.telescope.protocol, c.protocol);
        EXPECT_EQ(back.s.telescope.model, c.model);
        std::vector<std::string> shown;
        for (const auto& m : back.dialogs.messagesShown) shown.push_back(m.text);
        const std::string expected = "The home location file names telescope model " + std::to_string(long(c.code)) +
                                     ", which this program does not know: no telescope is chosen. Click 'Scope' to "
                                     "choose one.";
        EXPECT_EQ(shown, c.message ? std::vector<std::string>{expected} : std::vector<std::string>{});
        if (c.protocol != ScopeProtocol::None) continue;
        EXPECT_FALSE(GoToCurrentObject(back.app));
        EXPECT_EQ(serial.opened, 0);
    }
}

TEST_F(HomeFileTest, ModelCodeOfNoFamilyInAScriptRunIsLoggedByTheRefusalNotAsked) {
    dir.Write("SITE.HOM", MakeSiteFile(950).bytes.str());
    TestApp back;
    back.s.files.appDir = dir.str();
    back.s.files.homeFileName = "SITE.HOM";
    back.s.script.commandLineHasScript = true;
    ReadHomeFile(back.app);
    EXPECT_EQ(back.s.telescope.protocol, ScopeProtocol::None);
    EXPECT_TRUE(back.dialogs.messagesShown.empty());
    EXPECT_FALSE(FamilyOf(back.s.telescope.protocol).scriptGoTo);
}

// A code below 100 is a family chosen without its model: the first run asks for the telescope again.
TEST_F(HomeFileTest, SmallCodeOfNoFamilyAsksForTheTelescope) {
    dir.Write("SITE.HOM", MakeSiteFile(7).bytes.str());
    t.s.files.homeFileName = "SITE.HOM";
    ReadHomeFile(t.app);
    EXPECT_EQ(t.s.telescope.protocol, ScopeProtocol::None);
    EXPECT_TRUE(t.app.telescopeWindow.window.visible);
    EXPECT_EQ(t.s.telescope.model, 0);
}

}  // namespace
}  // namespace nocta::testing

namespace nocta::testing {
namespace {

// ---- The INDI mount: "no telescope" to older readers, named in the reserved values ----

struct IndiHomeFile : HomeFileTest {
    void ChooseIndi(const std::string& server, const std::string& device) {
        t.s.telescope.model = 10000;
        t.s.telescope.protocol = ScopeProtocol::Indi;
        t.s.telescope.indiServer = server;
        t.s.telescope.indiDevice = device;
        t.s.telescope.comPort = 2;
        t.s.files.firstUseDate = 2461000.25;
    }
    // Loads `bytes` as a fresh program would.
    TelescopeSettings Load(const std::string& bytes) {
        dir.Write("SITE.HOM", bytes);
        TestApp back;
        back.s.files.appDir = dir.str();
        back.s.files.homeFileName = "SITE.HOM";
        ReadHomeFile(back.app);
        EXPECT_FALSE(back.s.exitRequested);
        return back.s.telescope;
    }
};

TEST_F(IndiHomeFile, RoundTripAndWhatAnOldReaderSees) {
    ChooseIndi("mount.local:7625", "EQMod Mount");
    t.s.clock.gmtOffset = 5;  // a single, and two colours that fit integers: field 6 starts at byte 30
    t.s.appearance.backColour = 192;
    t.s.appearance.foreColour = 64;
    t.s.files.homeFileName = "SITE.HOM";
    ASSERT_TRUE(WriteHomeFile(t.app));
    const std::string written = dir.Read("SITE.HOM");

    // Fields 1 to 13 are those of the same state with no telescope at all: model 10000.
    ProgramState none = t.s;
    none.telescope.protocol = ScopeProtocol::None;
    const std::string plain = EncodeHomeFile(none);
    HomeBytes reservedZeros;
    for (int i = 0; i < 9; ++i) reservedZeros.Integer(0);
    const std::size_t head = plain.size() - 512 - reservedZeros.size();
    EXPECT_EQ(written.substr(0, head), plain.substr(0, head));
    HomeBytes model;
    model.Integer(10000);
    EXPECT_EQ(written.substr(16 + 6 + 4 + 4, model.size()), model.str());

    HomeBytes reserved;
    reserved.Integer(1).Text("mount.local:7625").Text("EQMod Mount");
    for (int i = 0; i < 6; ++i) reserved.Integer(0);
    reserved.Zeros(512);
    EXPECT_EQ(written.substr(head), reserved.str());

    TelescopeSettings back = Load(written);
    EXPECT_EQ(back.protocol, ScopeProtocol::Indi);
    EXPECT_EQ(back.model, 10000);
    EXPECT_EQ(back.indiServer, "mount.local:7625");
    EXPECT_EQ(back.indiDevice, "EQMod Mount");
    EXPECT_EQ(back.comPort, 2);  // the serial telescope's port, kept for going back to it
}

TEST_F(IndiHomeFile, ReaderTakesTheMountOnlyFromModel10000AndKindOne) {
    auto file = [](double model, auto reserved) {
        SiteFile f = MakeSiteFile(model);
        HomeBytes b;
        b.Raw(f.bytes.str().data(), f.endOfField13);
        reserved(b);
        return b.str();
    };
    struct Case {
        const char* what;
        std::string bytes;
        ScopeProtocol protocol;
        std::string server, device;
    };
    const std::string kDefault = "localhost:7624";
    const Case cases[] = {
        {"an old file with nine zeros", MakeSiteFile(10000).bytes.str(), ScopeProtocol::None, kDefault, ""},
        {"server and device", file(10000, [](HomeBytes& b) { b.Integer(1).Text("pi:7624").Text("LX200 GPS"); }),
         ScopeProtocol::Indi, "pi:7624", "LX200 GPS"},
        {"ends after the kind", file(10000, [](HomeBytes& b) { b.Integer(1); }), ScopeProtocol::Indi, kDefault, ""},
        {"ends after the server", file(10000, [](HomeBytes& b) { b.Integer(1).Text("pi"); }), ScopeProtocol::Indi, "pi",
         ""},
        {"an empty server", file(10000, [](HomeBytes& b) { b.Integer(1).Text("").Text(""); }), ScopeProtocol::Indi,
         kDefault, ""},
        {"numbers where the texts belong", file(10000, [](HomeBytes& b) { b.Integer(1).Integer(5).Integer(6); }),
         ScopeProtocol::Indi, kDefault, ""},
        {"a kind it does not know", file(10000, [](HomeBytes& b) { b.Integer(2).Text("pi").Text("x"); }),
         ScopeProtocol::None, kDefault, ""},
        {"kind one under a serial model", file(401, [](HomeBytes& b) { b.Integer(1).Text("pi").Text("x"); }),
         ScopeProtocol::Meade, kDefault, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TelescopeSettings back = Load(c.bytes);
        EXPECT_EQ(back.protocol, c.protocol);
        EXPECT_EQ(back.indiServer, c.server);
        EXPECT_EQ(back.indiDevice, c.device);
    }
}

// Precise positions live in the last reserved value: with it off the bytes are those of before,
// with it on only that value differs, beside a serial telescope or an INDI mount.
TEST_F(IndiHomeFile, PrecisePositionsAreTheLastReservedValueAndReadBack) {
    for (bool indi : {false, true}) {
        SCOPED_TRACE(indi ? "INDI mount" : "serial telescope");
        if (indi) {
            ChooseIndi("pi:7624", "LX200 GPS");
        } else {
            t.s.telescope.model = 401;
            t.s.telescope.protocol = ScopeProtocol::Meade;
        }
        t.s.precise.on = false;
        const std::string off = EncodeHomeFile(t.s);
        t.s.precise.on = true;
        const std::string on = EncodeHomeFile(t.s);
        ASSERT_EQ(on.size(), off.size());
        HomeBytes zero, one;
        zero.Integer(0).Zeros(512);
        one.Integer(1).Zeros(512);
        const std::size_t at = off.size() - zero.size();
        EXPECT_EQ(off.substr(at), zero.str());
        EXPECT_EQ(on.substr(0, at), off.substr(0, at));
        EXPECT_EQ(on.substr(at), one.str());

        for (const std::string* bytes : {&off, &on}) {
            dir.Write("SITE.HOM", *bytes);
            TestApp back;
            back.s.files.appDir = dir.str();
            back.s.files.homeFileName = "SITE.HOM";
            ReadHomeFile(back.app);
            EXPECT_EQ(back.s.precise.on, bytes == &on);
            EXPECT_EQ(back.s.telescope.protocol, indi ? ScopeProtocol::Indi : ScopeProtocol::Meade);
            // The window says so in its caption and check box.
            EXPECT_EQ(back.app.mainWindow.precisePositions.checked, bytes == &on);
            EXPECT_EQ(back.app.mainWindow.caption.find("Precise") != std::string::npos, bytes == &on);
        }
    }
    // A file cut inside the reserved values, or with another number there, is "off".
    SiteFile f = MakeSiteFile(401);
    HomeBytes cut;
    cut.Raw(f.bytes.str().data(), f.endOfField13);
    for (int i = 0; i < 8; ++i) cut.Integer(0);
    HomeBytes two = cut;
    two.Integer(2);
    for (const HomeBytes* b : {&cut, &two}) {
        dir.Write("SITE.HOM", b->str());
        TestApp back;
        back.s.files.appDir = dir.str();
        back.s.files.homeFileName = "SITE.HOM";
        ReadHomeFile(back.app);
        EXPECT_FALSE(back.s.exitRequested);
        EXPECT_FALSE(back.s.precise.on);
    }
}

}  // namespace
}  // namespace nocta::testing
