// The real program, started as a user would, in a temporary files.appDir.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "actions/home_file.h"
#include "e2e/program_environment.h"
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

}  // namespace
}  // namespace nocta
