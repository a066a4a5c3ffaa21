#include "actions/shortcut.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "state/files_state.h"
#include "state/script_run.h"
#include "support/fake_platform.h"

namespace fs = std::filesystem;

namespace nocta::testing {
namespace {

struct ShortcutTest : ::testing::Test {
    TempDir dir;
    TestApp t;
    fs::path desktop = dir.path() / "Desktop";
    ShortcutTest() {
        fs::create_directory(desktop);
        t.desktop.desktopFolder = desktop.string();
        t.s.files.appDir = (dir.path() / "nocta").string();
    }
};

TEST_F(ShortcutTest, LauncherStartsThisProgramInAppDir) {
    CreateDesktopShortcut(t.app.platform.desktop, t.app.platform.dialogs, t.app.state.script, t.app.state.files.appDir);
    EXPECT_TRUE(t.dialogs.messagesShown.empty());
    const fs::path launcher = desktop / "NOCTA.desktop";
    ASSERT_TRUE(fs::exists(launcher));
    const std::string text = dir.Read("Desktop/NOCTA.desktop");
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(text.find("\nName=NOCTA+S\n"), std::string::npos);
    EXPECT_NE(text.find("\nExec=" + self + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nPath=" + t.s.files.appDir + "\n"), std::string::npos);
    EXPECT_TRUE((fs::status(launcher).permissions() & fs::perms::owner_exec) != fs::perms::none);

    // A second first run replaces it without a word.
    dir.Write("Desktop/NOCTA.desktop", "old");
    CreateDesktopShortcut(t.app.platform.desktop, t.app.platform.dialogs, t.app.state.script, t.app.state.files.appDir);
    EXPECT_TRUE(t.dialogs.messagesShown.empty());
    EXPECT_EQ(dir.Read("Desktop/NOCTA.desktop"), text);
}

TEST(DesktopLauncherText, ProgramPathsAreQuotedAndEscaped) {
    struct Case {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/usr/bin/nocta", "Exec=/usr/bin/nocta\n"},
        {"/opt/my apps/nocta", "Exec=\"/opt/my apps/nocta\"\n"},
        {"/home/a$b/100%/nocta", "Exec=\"/home/a\\\\$b/100%%/nocta\"\n"},
        {"/x/\"q\"/nocta", "Exec=\"/x/\\\\\"q\\\\\"/nocta\"\n"},
    };
    for (const auto& c : cases) {
        std::string text = DesktopLauncherText(c.program, "/data", "nocta", "");
        EXPECT_NE(text.find(std::string("\n") + c.exec), std::string::npos) << c.program << "\n" << text;
    }
    EXPECT_NE(DesktopLauncherText("/p", "/a b\\c", "nocta", "").find("\nPath=/a b\\\\c\n"), std::string::npos);
}

TEST(DesktopLauncherText, AChosenFolderAndTheIconFileGoIn) {
    struct Case {
        const char* appDirVariable;
        const char* icon;
        const char* lines;
    } cases[] = {
        {"", "nocta", "\nExec=/usr/bin/nocta\nPath=/data\nIcon=nocta\n"},
        {"/srv/sky", "/src/packaging/nocta.svg",
         "\nExec=env NOCTA_APPDIR=/srv/sky /usr/bin/nocta\nPath=/data\nIcon=/src/packaging/nocta.svg\n"},
        {"/home/a b/sky", "", "\nExec=env \"NOCTA_APPDIR=/home/a b/sky\" /usr/bin/nocta\nPath=/data\nTerminal=false\n"},
    };
    for (const auto& c : cases) {
        std::string text = DesktopLauncherText("/usr/bin/nocta", "/data", c.icon, c.appDirVariable);
        EXPECT_NE(text.find(c.lines), std::string::npos) << c.appDirVariable << "\n" << text;
        if (!*c.icon) {
            EXPECT_EQ(text.find("Icon="), std::string::npos);
        }
    }
}

TEST_F(ShortcutTest, FailuresGiveOneMessageAndTheProgramGoesOn) {
    // No desktop folder known.
    t.desktop.desktopFolder = "";
    CreateDesktopShortcut(t.app.platform.desktop, t.app.platform.dialogs, t.app.state.script, t.app.state.files.appDir);
    ASSERT_EQ(t.dialogs.messagesShown.size(), 1u);
    EXPECT_EQ(t.dialogs.messagesShown[0].text, "Cannot Find Location of Desktop Special Folder");

    // A desktop folder that does not exist.
    const std::string missing = (dir.path() / "NoDesktop").string();
    t.desktop.desktopFolder = missing;
    CreateDesktopShortcut(t.app.platform.desktop, t.app.platform.dialogs, t.app.state.script, t.app.state.files.appDir);
    ASSERT_EQ(t.dialogs.messagesShown.size(), 2u);
    EXPECT_EQ(t.dialogs.messagesShown[1].text, "Path Not Found Error, Desktop Directory = " + missing);
    EXPECT_FALSE(fs::exists(missing));

    // A desktop where the launcher cannot be written (a folder holds its name).
    fs::create_directory(desktop / "NOCTA.desktop");
    t.desktop.desktopFolder = desktop.string();
    CreateDesktopShortcut(t.app.platform.desktop, t.app.platform.dialogs, t.app.state.script, t.app.state.files.appDir);
    ASSERT_EQ(t.dialogs.messagesShown.size(), 3u);
    const std::string& text = t.dialogs.messagesShown[2].text;
    EXPECT_EQ(text.rfind("Error ", 0), 0u);
    const std::string tail = ": Cannot Create Shortcut to Desktop Directory " + desktop.string();
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_FALSE(t.s.exitRequested);
}

TEST_F(ShortcutTest, AScriptRunWithoutADesktopSkipsTheLauncherQuietly) {
    for (const std::string& folder : {std::string(), (dir.path() / "NoDesktop").string()}) {
        TestApp scripted;
        scripted.s.script.commandLineHasScript = true;
        scripted.desktop.desktopFolder = folder;
        CreateDesktopShortcut(scripted.app.platform.desktop, scripted.app.platform.dialogs, scripted.app.state.script,
                              scripted.app.state.files.appDir);
        EXPECT_TRUE(scripted.dialogs.messagesShown.empty()) << folder;
        EXPECT_FALSE(scripted.s.exitRequested);
    }
    // With a desktop, a script run's first start still leaves the launcher.
    TestApp scripted;
    scripted.s.script.commandLineHasScript = true;
    scripted.desktop.desktopFolder = desktop.string();
    CreateDesktopShortcut(scripted.app.platform.desktop, scripted.app.platform.dialogs, scripted.app.state.script,
                          scripted.app.state.files.appDir);
    EXPECT_TRUE(fs::exists(desktop / "NOCTA.desktop"));
}

}  // namespace
}  // namespace nocta::testing
