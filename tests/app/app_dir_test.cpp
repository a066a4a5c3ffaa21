#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>

#include "app/app_dir.h"
#include "storage/durable_file.h"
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

// Copied as a set: one that cannot be made (its folder is a file) fails alone;
// the others, in two folders, arrive whole with the shipped permissions made writable.
TEST(CopyFilesWhole, OneFailureLeavesTheOthersWhole) {
    testing::TempDir dir;
    dir.Write("shipped/A.NCT", std::string(300000, 'a'));
    dir.Write("shipped/B.htm", "help");
    dir.Write("user/blocked", "a file where a folder would be");
    std::filesystem::create_directories(dir.path() / "user" / "sub");
    std::filesystem::permissions(dir.path() / "shipped" / "B.htm", std::filesystem::perms::owner_read);
    const std::string s = dir.str() + "/shipped/", u = dir.str() + "/user/";
    const auto errors = CopyFilesWhole({{s + "A.NCT", u + "A.NCT"},
                                        {s + "B.htm", u + "blocked/B.htm"},
                                        {s + "B.htm", u + "sub/B.htm"},
                                        {s + "missing", u + "missing"}});
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], 0);
    EXPECT_NE(errors[1], 0);
    EXPECT_EQ(errors[2], 0);
    EXPECT_EQ(errors[3], ENOENT);
    EXPECT_EQ(dir.Read("user/A.NCT"), std::string(300000, 'a'));
    EXPECT_EQ(dir.Read("user/sub/B.htm"), "help");
    EXPECT_NE(std::filesystem::status(dir.path() / "user" / "sub" / "B.htm").permissions() &
                  std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "user" / "missing"));
    // No temporary is left beside any of them.
    for (const auto& folder : {dir.path() / "user", dir.path() / "user" / "sub"})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

}  // namespace
}  // namespace nocta
