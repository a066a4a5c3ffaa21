// The real program, started as a user would, in a temporary files.appDir.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "actions/home_file.h"
#include "e2e/program_environment.h"
#include "kernel/scope_protocol.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/script_run.h"
#include "state/telescope_settings.h"
#include "support/fake_platform.h"
#include "support/run_program.h"

namespace nocta {
namespace {

double JulianDateNow() {
    using namespace std::chrono;
    double seconds = duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
    return seconds / 86400.0 + 2440587.5;
}

TEST(StartUp, OneCharacterScriptExitsZeroAndStoresTheFirstUseDate) {
    testing::TempDir dir;
    {
        testing::TestApp writer;
        writer.s.files.appDir = dir.str();
        writer.s.observer.latitude = 0.7;
        writer.s.observer.longitude = 1.29;
        writer.s.telescope.model = 401;  // a telescope is chosen: no first-run window
        writer.s.telescope.protocol = ScopeProtocol::Meade;
        writer.s.files.firstUseDate = 0;
        ASSERT_TRUE(WriteHomeFile(writer.app));
    }
    auto run = testing::RunProgram(NOCTA_BINARY, {"X"}, testing::ProgramEnvironment(dir), 20);
    ASSERT_FALSE(run.timedOut) << run.standardError;
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_LT(run.seconds, 10);

    testing::TestApp reader;
    reader.s.files.appDir = dir.str();
    reader.s.script.commandLineHasScript = true;
    double firstUse = ReadHomeFile(reader.app);
    EXPECT_NEAR(firstUse, JulianDateNow(), 1.0 / 24);
    EXPECT_NEAR(reader.s.observer.latitude, 0.7, 1e-12);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "FULL.NCT"));  // seeded from the shipped files
}

TEST(StartUp, UnreadableHomeFileEndsWithNonZeroCode) {
    testing::TempDir dir;
    dir.Write("NOCTA.HOM", "");  // the user's own (broken) file is never replaced by the shipped one
    auto run = testing::RunProgram(NOCTA_BINARY, {"X"}, testing::ProgramEnvironment(dir), 20);
    ASSERT_FALSE(run.timedOut);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.standardError.find("Unable to read Home Location file"), std::string::npos) << run.standardError;
    EXPECT_EQ(dir.Read("NOCTA.HOM"), "");
}

TEST(StartUp, TooManyCommandsRefused) {
    testing::TempDir dir;
    std::string line;
    for (int i = 0; i < 26; ++i) line += "SLEEP=0;";
    line.pop_back();
    auto run = testing::RunProgram(NOCTA_BINARY, {line}, testing::ProgramEnvironment(dir), 20);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.standardError.find("at most 25"), std::string::npos) << run.standardError;
}

TEST(StartUp, VersionAndHelp) {
    testing::TempDir dir;
    auto version = testing::RunProgram(NOCTA_BINARY, {"--version"}, testing::ProgramEnvironment(dir), 20);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.standardOutput.rfind("nocta 6.12\nCopyright (C) ", 0), 0u) << version.standardOutput;
    EXPECT_NE(version.standardOutput.find("License GPL-3.0-or-later"), std::string::npos) << version.standardOutput;
    auto help = testing::RunProgram(NOCTA_BINARY, {"--help"}, testing::ProgramEnvironment(dir), 20);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.standardOutput.find("Usage: nocta"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // neither touches the files.appDir
}

TEST(StartUp, FirstStartInAScriptWithoutADesktopSaysNothingOfIt) {
    testing::TempDir dir;  // HOME has no Desktop folder; the shipped home file makes this a first start
    auto run = testing::RunProgram(NOCTA_BINARY, {"SLEEP=0.1"}, testing::ProgramEnvironment(dir), 20);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError.find("Desktop"), std::string::npos) << run.standardError;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Desktop"));
}

TEST(StartUp, TheFirstStartsLauncherStartsThisFolderWithAnIconAndIsValid) {
    testing::TempDir dir;  // the shipped home file makes this a first start
    std::filesystem::create_directory(dir.path() / "Desktop");
    auto environment = testing::ProgramEnvironment(dir);
    environment["NOCTA_APPDIR"] = dir.str() + "/my sky";
    auto run = testing::RunProgram(NOCTA_BINARY, {"SLEEP=0.1"}, environment, 20);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    const std::string text = dir.Read("Desktop/NOCTA.desktop");
    EXPECT_NE(text.find("\nExec=env \"NOCTA_APPDIR=" + dir.str() + "/my sky\" " + NOCTA_BINARY + "\n"),
              std::string::npos)
        << text;
    // Run from the build folder: no icon theme has the program's icon, its file stands in.
    const std::size_t icon = text.find("\nIcon=");
    ASSERT_NE(icon, std::string::npos) << text;
    const std::string iconFile = text.substr(icon + 6, text.find('\n', icon + 1) - icon - 6);
    EXPECT_TRUE(std::filesystem::is_regular_file(iconFile)) << iconFile;
    auto validate = testing::RunProgram("desktop-file-validate", {dir.str() + "/Desktop/NOCTA.desktop"}, {}, 20);
    EXPECT_EQ(validate.exitCode, 0) << validate.standardOutput << validate.standardError;
    EXPECT_EQ(validate.standardOutput + validate.standardError, "");
}

TEST(StartUp, AWindowWithoutADisplaySaysSoInOneLineAndAScriptRunsOffScreen) {
    struct Case {
        const char* display;
        const char* named;
    };
    // A display number nobody serves, and no display at all; the toolkit chooses its platform itself.
    for (Case c : {Case{":97", "\":97\""}, Case{"", "(neither DISPLAY nor WAYLAND_DISPLAY is set)"}}) {
        SCOPED_TRACE(c.display);
        testing::TempDir dir;
        auto environment = testing::ProgramEnvironment(dir);
        environment["DISPLAY"] = c.display;
        environment["WAYLAND_DISPLAY"] = "";
        environment["QT_QPA_PLATFORM"] = "";
        auto window = testing::RunProgram(NOCTA_BINARY, {}, environment, 20);
        ASSERT_FALSE(window.timedOut);
        EXPECT_EQ(window.exitCode, 1);
        EXPECT_EQ(window.standardError, std::string("nocta: cannot open the display ") + c.named +
                                            "; scripts run without one: nocta \"FIND=…\"\n");
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // ended before touching the folder

        auto script = testing::RunProgram(NOCTA_BINARY, {"PLANET=4"}, environment, 20);
        ASSERT_FALSE(script.timedOut);
        EXPECT_EQ(script.exitCode, 0) << script.standardError;
        EXPECT_NE(dir.Read("NOCTALOG.TXT").find("PLANET=4 Successful"), std::string::npos);
    }
}

}  // namespace
}  // namespace nocta
