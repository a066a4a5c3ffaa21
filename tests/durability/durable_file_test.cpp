#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "actions/search.h"
#include "app/app_dir.h"
#include "durability/writers_fixture.h"
#include "state/catalog_files.h"
#include "storage/durable_file.h"

namespace nocta {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(ResolveWriteTarget, FollowsLinksOnlyInsideTheFolder) {
    TempDir dir, outside;
    outside.Write("theirs.txt", "x");
    dir.Write("plain.txt", "x");
    dir.Write("sub/inner.txt", "x");
    fs::create_directory(dir.path() / "folder");
    ASSERT_EQ(mkfifo((dir.path() / "pipe").c_str(), 0644), 0);
    fs::create_symlink("sub/inner.txt", dir.path() / "to-inner");
    fs::create_symlink("to-inner", dir.path() / "to-link");
    fs::create_symlink("sub/not-yet.txt", dir.path() / "to-new");
    fs::create_symlink(outside.path() / "theirs.txt", dir.path() / "to-outside");
    fs::create_symlink("../" + outside.path().filename().string() + "/theirs.txt", dir.path() / "up-and-out");
    fs::create_symlink("/dev/null", dir.path() / "to-device");

    struct Case {
        const char* name;
        std::string resolved;
        int error;
    } cases[] = {
        {"plain.txt", (dir.path() / "plain.txt").string(), 0},
        {"missing.txt", (dir.path() / "missing.txt").string(), 0},
        {"to-inner", (dir.path() / "sub/inner.txt").string(), 0},
        {"to-link", (dir.path() / "sub/inner.txt").string(), 0},
        {"to-new", (dir.path() / "sub/not-yet.txt").string(), 0},
        {"to-outside", "", ELOOP},
        {"up-and-out", "", ELOOP},
        {"to-device", "", ELOOP},
        {"folder", "", EISDIR},
        {"pipe", "", EINVAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errno = 0;
        auto resolved = ResolveWriteTarget((dir.path() / c.name).string());
        EXPECT_EQ(resolved.value_or(""), c.resolved);
        if (c.error) {
            EXPECT_EQ(errno, c.error);
        }
    }
}

TEST(OpenRegularFileForReading, RefusesWhatIsNoFileWithoutWaiting) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir.path() / "pipe").c_str(), 0644), 0);  // opening it for reading would wait for a writer
    fs::create_symlink("/dev/zero", dir.path() / "zero");
    fs::create_directory(dir.path() / "folder");
    dir.Write("real", "bytes");
    fs::create_symlink("real", dir.path() / "link");
    for (const char* name : {"pipe", "zero", "folder", "missing"}) {
        std::string bytes;
        EXPECT_FALSE(ReadRegularFile((dir.path() / name).string(), bytes)) << name;
    }
    for (const char* name : {"real", "link"}) {
        std::string bytes;
        EXPECT_TRUE(ReadRegularFile((dir.path() / name).string(), bytes)) << name;
        EXPECT_EQ(bytes, "bytes");
    }
}

TEST(SeedAppDir, ReplacesAHalfCopiedShippedFileAndNothingTheUserChanged) {
    TempDir shipped;
    testing::MakeShippedFolder(shipped);
    const std::string vesta = testing::Snapshot(shipped.str(), {"VESTA.NCT"})[0];
    const std::size_t lineEnd = vesta.find('\n', 192512) + 1;
    std::string edited = vesta.substr(0, 5000);
    edited[200] = 'X';
    struct Case {
        const char* what;
        std::string content;
        bool replaced;
    } cases[] = {
        {"cut mid-record, as a full disk left it", vesta.substr(0, 192512), true},
        {"cut one byte short", vesta.substr(0, vesta.size() - 1), true},
        {"shortened by whole records", vesta.substr(0, lineEnd), false},
        {"shorter with a byte changed", edited, false},
        {"records added", vesta + "MY OWN\r\n", false},
        {"emptied", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir user;
        user.Write("VESTA.NCT", c.content);
        std::string error;
        SeedAppDir(user.str(), shipped.str(), error);
        EXPECT_EQ(error, "");
        const std::string now = user.Read("VESTA.NCT");
        EXPECT_TRUE(now == (c.replaced ? vesta : c.content)) << now.size() << " bytes";
    }
}

TEST(RecoverFolder, RemovesTemporariesOfEndedProcessesOnly) {
    TempDir dir;
    std::string mine;
    int fd = CreateTemporaryBeside((dir.path() / "NOCTA.HOM").string(), mine);
    ASSERT_GE(fd, 0);
    close(fd);
    pid_t pid = fork();
    if (pid == 0) {
        std::string theirs;
        int child = CreateTemporaryBeside((dir.path() / "NOCTA.HOM").string(), theirs);
        _exit(child >= 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(testing::LeftOvers(dir.str()).size(), 2u);

    auto done = RecoverFolder(dir.str());
    EXPECT_EQ(done.temporariesRemoved, 1);
    EXPECT_EQ(testing::LeftOvers(dir.str()), std::vector<std::string>{fs::path(mine).filename().string()});
}

}  // namespace
}  // namespace nocta

namespace nocta {
namespace {

TEST(MatchesWriter, EachFlushPublishesAWholeReportAndCloseTheLast) {
    testing::TempDir dir;
    const std::string path = dir.Write("MATCHES.TXT", "old report\r\n").string();
    MatchesWriter writer;
    ASSERT_TRUE(writer.Create(path));
    writer.WriteLine("header");
    EXPECT_EQ(dir.Read("MATCHES.TXT"), "old report\r\n");  // nothing half-new while a search runs
    writer.Flush();
    EXPECT_EQ(dir.Read("MATCHES.TXT"), "header\r\n");
    writer.WriteLine(" 1. M 57");
    EXPECT_EQ(dir.Read("MATCHES.TXT"), "header\r\n");
    writer.Close();
    EXPECT_EQ(dir.Read("MATCHES.TXT"), "header\r\n 1. M 57\r\n");
    EXPECT_FALSE(writer.Failed());
    EXPECT_TRUE(testing::LeftOvers(dir.str()).empty());
}

// A large old report is given a second name and removed after the new one is in
// place: the file is the old report or the new one at every step, and once the
// writer is done nothing of the old one is left.
TEST(MatchesWriter, ALargeReportReplacedLeavesNothingBehind) {
    testing::TempDir dir;
    const std::string large(std::size_t{5} << 20, 'x');
    for (const bool flushFirst : {false, true}) {
        SCOPED_TRACE(flushFirst ? "published by Flush" : "published by Close");
        const std::string path = dir.Write("MATCHES.TXT", large).string();
        {
            MatchesWriter writer;
            ASSERT_TRUE(writer.Create(path));
            writer.WriteLine("header");
            writer.WriteAhead();
            EXPECT_EQ(dir.Read("MATCHES.TXT").size(), large.size());  // the search has not published yet
            if (flushFirst) {
                writer.Flush();
                EXPECT_EQ(dir.Read("MATCHES.TXT"), "header\r\n");
            }
            writer.WriteLine(" 1. M 57");
            writer.Close();
            EXPECT_FALSE(writer.Failed());
            EXPECT_EQ(dir.Read("MATCHES.TXT"), "header\r\n 1. M 57\r\n");
        }
        EXPECT_TRUE(testing::LeftOvers(dir.str()).empty());
    }
}

// A long report is written on the writer's own thread; a write that fails there is
// still reported, once, and the old report stays whole.
TEST(MatchesWriter, AWriteThatFailsWhileTheReportGrowsIsReportedAndTheOldReportStays) {
    testing::TempDir dir;
    const std::string path = dir.Write("MATCHES.TXT", "old report\r\n").string();
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    auto* previous = signal(SIGXFSZ, SIG_IGN);  // a file past the limit is refused (EFBIG), not a kill
    rlimit small = before;
    small.rlim_cur = 3 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    MatchesWriter writer;
    ASSERT_TRUE(writer.Create(path));
    const std::string line(98, 'x');
    for (int i = 0; i < 60000 && !writer.Failed(); ++i) writer.WriteLine(line);  // 6 MB
    writer.Close();
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, previous);
    EXPECT_TRUE(writer.Failed());
    EXPECT_TRUE(writer.TakeFailureReport());
    EXPECT_FALSE(writer.TakeFailureReport());
    EXPECT_EQ(dir.Read("MATCHES.TXT"), "old report\r\n");
    EXPECT_TRUE(testing::LeftOvers(dir.str()).empty());

    // The next report of the same writer starts afresh.
    ASSERT_TRUE(writer.Create(path));
    writer.WriteLine("header");
    writer.Close();
    EXPECT_FALSE(writer.Failed());
    EXPECT_EQ(dir.Read("MATCHES.TXT"), "header\r\n");
}

TEST(MatchesWriter, AFolderOrALinkOutOfTheFolderIsNoMatchesFile) {
    testing::TempDir dir, outside;
    fs::create_directory(dir.path() / "MATCHES.TXT");
    fs::create_symlink(outside.Write("theirs.txt", "x"), dir.path() / "LINKED.TXT");
    for (const char* name : {"MATCHES.TXT", "LINKED.TXT"}) {
        MatchesWriter writer;
        EXPECT_FALSE(writer.Create((dir.path() / name).string())) << name;
        EXPECT_TRUE(writer.Failed());
        EXPECT_FALSE(writer.TakeFailureReport());  // the search has said so already
    }
    EXPECT_EQ(outside.Read("theirs.txt"), "x");
}

}  // namespace
}  // namespace nocta

namespace nocta {
namespace {

// A child appending a large entry, killed while the entry is written or synced.
// True when that moment was caught (the file grew, the undo mark is still there).
bool KillMidAppend(const std::string& path, std::size_t oldSize, int delayMicroseconds) {
    int ready[2];
    if (pipe(ready) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        std::string entry(64u << 20, 'x');
        char go = 1;
        if (write(ready[1], &go, 1) != 1) _exit(3);
        AppendRecordDurably(path, entry);
        _exit(0);
    }
    close(ready[1]);
    char go = 0;
    (void)!read(ready[0], &go, 1);
    close(ready[0]);
    usleep(static_cast<useconds_t>(delayMicroseconds));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return fs::file_size(path) > oldSize && !testing::LeftOvers(fs::path(path).parent_path().string()).empty();
}

TEST(AppendRecordDurably, AReaderOrTheNextAppendTakesOutWhatAKilledAppendLeft) {
    const std::string old = std::string(100, 'r') + "\r\n";
    for (const char* next : {"reader", "append"}) {
        SCOPED_TRACE(next);
        testing::TempDir dir;
        const std::string path = dir.Write("USER.NCT", old).string();
        bool caught = false;
        for (int delay = 1000; !caught && delay <= 256000; delay *= 2) {
            caught = KillMidAppend(path, old.size(), delay);
            if (!caught) {
                RecoverFolder(dir.str());
                ASSERT_EQ(fs::file_size(path) == old.size() || fs::file_size(path) == old.size() + (64u << 20), true);
                fs::resize_file(path, old.size());
            }
        }
        if (!caught) GTEST_SKIP() << "the append finished before every kill";
        if (std::string(next) == "reader") {
            CatalogReader reader;
            ASSERT_TRUE(reader.Open(path));
            std::string line;
            ASSERT_TRUE(reader.ReadLine(line));
            EXPECT_FALSE(reader.ReadLine(line));  // the cut entry is gone
            EXPECT_EQ(dir.Read("USER.NCT"), old);
        } else {
            EXPECT_EQ(AppendRecordDurably(path, "new\r\n"), 0);
            EXPECT_EQ(dir.Read("USER.NCT"), old + "new\r\n");
        }
        EXPECT_TRUE(testing::LeftOvers(dir.str()).empty());
    }
}

}  // namespace
}  // namespace nocta
