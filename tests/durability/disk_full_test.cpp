// Every writer on a small tmpfs filled to the last page: the old content stays
// whole, the writer says so with its own message, and nothing is left behind.
// A user who is not root mounts it in a user and mount namespace of the test's own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "actions/catalog_record.h"
#include "actions/home_file.h"
#include "actions/observing_log.h"
#include "actions/script_commands.h"
#include "actions/search.h"
#include "app/app_dir.h"
#include "app/startup.h"
#include "durability/writers_fixture.h"
#include "state/catalog_files.h"
#include "state/clock.h"
#include "state/clock_state.h"
#include "state/current_object.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/script_run.h"
#include "state/solar_system.h"

namespace nocta {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

bool WriteProcFile(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.close();
    return !out.fail();
}

// Makes this process root of a user namespace of its own (mapped to the user it was) with a
// mount namespace of its own, as `unshare --user --map-root-user --mount` does: it may then
// mount a tmpfs, which no other process sees. The process stays there; ctest runs each test
// in a process of its own.
bool EnterOwnMountNamespace() {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    return WriteProcFile("/proc/self/setgroups", "deny") &&
           WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1") &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

class DiskFull : public ::testing::Test {
protected:
    TempDir base;
    std::string disk;

    void SetUp() override {
        disk = (base.path() / "disk").string();
        fs::create_directory(disk);
        bool ok = mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=512k") == 0;
        if (!ok && errno == EPERM && geteuid() != 0 && EnterOwnMountNamespace())
            ok = mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=512k") == 0;
        if (!ok)
            GTEST_SKIP() << "cannot mount a small tmpfs here, not even in a user namespace of its own ("
                         << std::strerror(errno) << ")";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) umount2(disk.c_str(), MNT_DETACH);
    }

    // Takes every free page; `Free` gives them back.
    void Fill() {
        int fd = ::open((disk + "/FILLER").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {}
        char one = 'f';
        while (::write(fd, &one, 1) > 0) {}
        ::close(fd);
    }
    void Free() { fs::remove(disk + "/FILLER"); }

    std::string Read(const std::string& name) { return testing::Snapshot(disk, {name})[0]; }
    std::vector<std::string> Messages(const testing::TestApp& t) {
        std::vector<std::string> texts;
        for (const auto& m : t.dialogs.messagesShown) texts.push_back(m.text);
        return texts;
    }

private:
    bool mounted_ = false;
};

TEST_F(DiskFull, HomeFileSaveKeepsTheOldFile) {
    testing::TestApp t;
    t.s.files.appDir = disk;
    t.s.observer.latitude = 0.5;
    ASSERT_TRUE(WriteHomeFile(t.app));
    const std::string old = Read("NOCTA.HOM");
    Fill();
    t.s.observer.latitude = 0.9;
    EXPECT_FALSE(WriteHomeFile(t.app));
    EXPECT_EQ(Read("NOCTA.HOM"), old);
    EXPECT_EQ(Messages(t), std::vector<std::string>{"Unable to Write Home Location file " + disk + "/NOCTA.HOM"});
    EXPECT_TRUE(testing::LeftOvers(disk).empty());
}

TEST_F(DiskFull, LogAppendLeavesNoFragmentAndTheHeaderStaysDue) {
    const std::string old = "  \r\nOBSERVING NOTES WRITTEN earlier\r\n  \r\nA note\r\n";
    testing::TempDir scratch;
    fs::copy_file(scratch.Write("NOCTALOG.TXT", old), disk + "/NOCTALOG.TXT");
    testing::TestApp t;
    t.s.files.appDir = disk;
    Fill();
    // Larger than what is left of the log's last page.
    EXPECT_FALSE(WriteLogEntry(t.app.state, t.app.platform.dialogs, t.app.platform.console, std::string(10000, 'n')));
    EXPECT_TRUE(Read("NOCTALOG.TXT") == old) << Read("NOCTALOG.TXT").size() << " bytes";
    EXPECT_EQ(Messages(t), std::vector<std::string>{"CAN'T WRITE TO OBSERVING LOG NOCTALOG.TXT"});
    EXPECT_TRUE(testing::LeftOvers(disk).empty());

    Free();
    EXPECT_TRUE(WriteLogEntry(t.app.state, t.app.platform.dialogs, t.app.platform.console, "room again"));
    std::string log = Read("NOCTALOG.TXT");
    EXPECT_TRUE(log.compare(0, old.size(), old) == 0);
    EXPECT_NE(log.find("OBSERVING NOTES WRITTEN ", old.size()), std::string::npos);
    EXPECT_EQ(log.substr(log.size() - 12), "room again\r\n");
}

TEST_F(DiskFull, CatalogAppendKeepsTheCatalog) {
    std::string old;
    for (int i = 0; i < 40; ++i) old += std::string(100, 'r') + "\r\n";  // 4,080 bytes: 16 left in the page
    testing::TempDir scratch;
    fs::copy_file(scratch.Write("USER.NCT", old), disk + "/USER.NCT");
    testing::TestApp t;
    t.s.files.appDir = t.s.files.catalogDir = disk;
    t.s.files.catalogFileName = "USER.NCT";
    t.s.clock.epochOfDate = 2000;
    t.s.object.name1 = "NEW ONE";
    Fill();
    EXPECT_FALSE(AppendCurrentObject(t.app));
    EXPECT_TRUE(Read("USER.NCT") == old) << Read("USER.NCT").size() << " bytes";
    EXPECT_EQ(Messages(t), std::vector<std::string>{"UNABLE TO WRITE TO CATALOG USER.NCT"});
    EXPECT_TRUE(testing::LeftOvers(disk).empty());
}

TEST_F(DiskFull, MatchesFileKeepsTheLastWholeReport) {
    testing::TempDir scratch;
    fs::copy_file(scratch.Write("MATCHES.TXT", "old report\r\n"), disk + "/MATCHES.TXT");
    Fill();
    MatchesWriter writer;
    writer.Create(disk + "/MATCHES.TXT");
    for (int i = 0; i < 2000; ++i) writer.WriteLine("entry " + std::to_string(i));
    writer.Flush();
    writer.Close();
    EXPECT_TRUE(writer.Failed());
    EXPECT_TRUE(writer.TakeFailureReport());
    EXPECT_FALSE(writer.TakeFailureReport());  // told once per report
    EXPECT_EQ(Read("MATCHES.TXT"), "old report\r\n");
    EXPECT_TRUE(testing::LeftOvers(disk).empty());
}

TEST_F(DiskFull, ASearchWithoutItsMatchesFileSaysSoInTheWindowAndInAScript) {
    // The log's last page has room for a line; the matches file gets none. The catalog lies elsewhere.
    testing::TempDir catalogs;
    for (const char* file : {"FULL.NCT", "FULL.ALIASES.TXT"})
        fs::copy_file(fs::path(NOCTA_SOURCE_DIR) / "data" / file, catalogs.path() / file);
    testing::TempDir scratch;
    const std::string oldLog = "  \r\nOBSERVING NOTES WRITTEN earlier\r\n";
    fs::copy_file(scratch.Write("NOCTALOG.TXT", oldLog), disk + "/NOCTALOG.TXT");
    Fill();
    // A name found through the name index (M 31) and one found by the catalog scan.
    for (const char* name : {"M 31", "NGC 70*"}) {
        SCOPED_TRACE(name);
        testing::TestApp t;
        t.s.files.appDir = disk;
        t.s.files.catalogDir = catalogs.str();
        t.clock.now = {2026, 5, 7, 22, 0, 0};
        FillCalendarTables(t.s);
        FillSolarSystemTables(t.s);

        t.dialogs.inputAnswers = {name};
        OnSimpleSearch(t.app);
        EXPECT_EQ(t.s.object.source, ObjectSource::Found) << "the object is still shown";
        EXPECT_EQ(Messages(t), std::vector<std::string>{"CANNOT OPEN TEMPORARY OUTPUT FILE "});
        OnCancelSearch(t.app);

        t.dialogs.messagesShown.clear();
        const std::string find = std::string("FIND=") + name;
        t.s.script.active = ParseCommandLine(t.s, find);
        t.s.script.commandIndex = 1;
        EXPECT_FALSE(ProcessScriptCommand(t.app, t.s.script.commands[1]));
        EXPECT_EQ(t.s.script.exitCode, 2);
        const std::string log = Read("NOCTALOG.TXT");
        EXPECT_NE(log.find("Command1: " + find + " Error: CANNOT OPEN TEMPORARY OUTPUT FILE MATCHES.TXT\r\n"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("Successful"), std::string::npos) << log;
        EXPECT_TRUE(Messages(t).empty());
        ResetSearch(t.app.state, t.app.mainWindow, t.app.search);
        EXPECT_FALSE(fs::exists(disk + "/MATCHES.TXT"));
        EXPECT_TRUE(testing::LeftOvers(disk).empty());
    }
}

TEST_F(DiskFull, FirstStartCopiesWholeFilesOrNoneAndFinishesLater) {
    TempDir shipped;
    testing::MakeShippedFolder(shipped);  // VESTA.NCT is 893,520 bytes, more than the 512 KiB disk holds
    std::string error;
    auto copied = SeedAppDir(disk, shipped.str(), error);
    EXPECT_EQ(copied, std::vector<std::string>{"NOCTA.HOM"});
    EXPECT_NE(error.find("VESTA.NCT: No space left on device"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(disk + "/VESTA.NCT"));
    EXPECT_TRUE(testing::LeftOvers(disk).empty());

    ASSERT_EQ(mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT, "size=4m"), 0) << std::strerror(errno);
    error.clear();
    EXPECT_EQ(SeedAppDir(disk, shipped.str(), error), std::vector<std::string>{"VESTA.NCT"});
    EXPECT_TRUE(Read("VESTA.NCT") == testing::Snapshot(shipped.str(), {"VESTA.NCT"})[0]) << Read("VESTA.NCT").size();
}

}  // namespace
}  // namespace nocta
