// data/NOCTA.HOM, the home file shipped with the program: Griffith Observatory,
// Los Angeles (34° 7.1' N, 118° 18.0' W), no telescope chosen yet.
//
// It is the program's own writer's output; to make it again after a change of
// the writer: NOCTA_WRITE_SHIPPED_HOME=1 test_files --gtest_filter='ShippedHomeFile.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "actions/home_file.h"
#include "kernel/angles.h"
#include "kernel/scope_protocol.h"
#include "state/appearance.h"
#include "state/clock_state.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/telescope_settings.h"
#include "state/telescope_window_model.h"
#include "support/fake_platform.h"

namespace fs = std::filesystem;

namespace nocta::testing {
namespace {

const fs::path kShipped = fs::path(NOCTA_SOURCE_DIR) / "data" / "NOCTA.HOM";

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ShippedHomeFile, IsTheWritersOutputForGriffithObservatory) {
    TempDir dir;
    TestApp t;
    auto& s = t.s;
    s.files.appDir = dir.str();
    s.observer.latitude = (34 + 7.1 / 60) / kDegreesPerRadian;
    s.observer.longitude = (118 + 18.0 / 60) / kDegreesPerRadian;
    s.clock.gmtOffset = 8;  // Pacific standard time; the computer's zone replaces it unless set by hand
    s.clock.gmtOffsetManual = false;
    s.appearance.backColour = 192;
    s.appearance.foreColour = 65535;
    s.telescope.model = 0;  // below 100: the first start asks for the telescope
    s.telescope.protocol = ScopeProtocol::None;
    s.telescope.comPort = 1;
    s.observer.locationFromGps = false;
    s.telescope.gpsLocationOnly = false;
    s.telescope.hasGps = false;
    s.files.firstUseDate = 0;
    ASSERT_TRUE(WriteHomeFile(t.app));
    const std::string written = dir.Read("NOCTA.HOM");
    if (std::getenv("NOCTA_WRITE_SHIPPED_HOME")) {
        std::ofstream out(kShipped, std::ios::binary | std::ios::trunc);
        out << written;
    }
    EXPECT_EQ(ReadBytes(kShipped), written);
}

TEST(ShippedHomeFile, FirstStartRunsTheFirstRunBranch) {
    TempDir dir;
    fs::copy_file(kShipped, dir.path() / "NOCTA.HOM");
    TestApp t;
    t.s.files.appDir = dir.str();
    t.desktop.desktopFolder = dir.str();
    double firstUse = ReadHomeFile(t.app);
    EXPECT_FALSE(t.s.exitRequested);
    EXPECT_LT(firstUse, 1000000);
    EXPECT_TRUE(t.app.telescopeWindow.window.visible);
    EXPECT_EQ(t.s.observer.latitudeDegrees, 34);
    EXPECT_NEAR(t.s.observer.latitudeMinutes, 7.1, 1e-9);
    EXPECT_EQ(t.s.observer.longitudeDegrees, 118);
    EXPECT_NEAR(t.s.observer.longitudeMinutes, 18.0, 1e-9);
    EXPECT_TRUE(t.s.clock.usDateOrder);
    EXPECT_FALSE(t.s.files.configChanged);
}

}  // namespace
}  // namespace nocta::testing
