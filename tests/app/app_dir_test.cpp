#include <gtest/gtest.h>

#include <map>

#include "app/app_dir.h"
#include "support/fake_platform.h"

namespace nocta {
namespace {

TEST(ResolveAppDir, ExplicitThenXdgThenHome) {
    std::map<std::string, std::string> env;
    auto lookup = [&](const std::string& name) { return env.count(name) ? env[name] : std::string(); };
    env["HOME"] = "/home/ann";
    EXPECT_EQ(ResolveAppDir(lookup), "/home/ann/.local/share/nocta");
    env["XDG_DATA_HOME"] = "/data";
    EXPECT_EQ(ResolveAppDir(lookup), "/data/nocta");
    env["NOCTA_APPDIR"] = "/opt/sky";
    EXPECT_EQ(ResolveAppDir(lookup), "/opt/sky");
}

TEST(SeedAppDir, CopiesMissingFilesAndNeverOverwrites) {
    testing::TempDir shipped, user;
    shipped.Write("NOCTA.HOM", "shipped home");
    shipped.Write("FULL.NCT", "shipped catalog");
    shipped.Write("help/index.html", "<html></html>");
    shipped.Write("SOURCES.md", "developer notes");
    std::string error;
    auto target = (user.path() / "new").string();
    user.Write("new/NOCTA.HOM", "my own site");
    auto copied = SeedAppDir(target, shipped.str(), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(copied.size(), 2u);
    EXPECT_EQ(user.Read("new/NOCTA.HOM"), "my own site");
    EXPECT_EQ(user.Read("new/FULL.NCT"), "shipped catalog");
    EXPECT_EQ(user.Read("new/help/index.html"), "<html></html>");
    EXPECT_FALSE(std::filesystem::exists(user.path() / "new" / "SOURCES.md"));
    // A second start copies nothing.
    EXPECT_TRUE(SeedAppDir(target, shipped.str(), error).empty());
}

TEST(SeedAppDir, CreatesNestedFolderAndReportsFailure) {
    testing::TempDir dir;
    std::string error;
    SeedAppDir((dir.path() / "a" / "b").string(), "", error);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "a" / "b"));
    dir.Write("file", "x");
    SeedAppDir((dir.path() / "file" / "sub").string(), "", error);
    EXPECT_NE(error, "");
}

}  // namespace
}  // namespace nocta
