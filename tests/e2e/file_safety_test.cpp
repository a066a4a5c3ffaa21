// The real program against what a user's folder may hold: links out of the
// folder, FIFOs and devices under catalog and home-file names, a folder where
// the matches file goes, and mistyped options.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "actions/home_file.h"
#include "e2e/program_environment.h"
#include "kernel/scope_protocol.h"
#include "state/files_state.h"
#include "state/observer.h"
#include "state/telescope_settings.h"
#include "support/fake_platform.h"
#include "support/run_program.h"

namespace nocta {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A home file with a telescope chosen; `firstUse` 0 makes the start write it back.
void WriteHome(const std::string& folder, const std::string& name, double firstUse) {
    testing::TestApp writer;
    writer.s.files.appDir = folder;
    writer.s.files.homeFileName = name;
    writer.s.observer.latitude = 0.7;
    writer.s.observer.longitude = 1.29;
    writer.s.telescope.model = 401;
    writer.s.telescope.protocol = ScopeProtocol::Meade;
    writer.s.files.firstUseDate = firstUse;
    ASSERT_TRUE(WriteHomeFile(writer.app));
}

testing::ProgramRun RunNocta(const TempDir& dir, const std::vector<std::string>& arguments) {
    return testing::RunProgram(NOCTA_BINARY, arguments, testing::ProgramEnvironment(dir), 30);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(FileSafety, LinksOutOfTheFolderAreNeverWrittenThrough) {
    TempDir dir, outside;
    WriteHome(outside.str(), "SITE.HOM", 0);  // no first-use date: the start saves the home file
    const std::string home = outside.Read("SITE.HOM");
    outside.Write("notes.txt", "someone else's file\n");
    fs::create_symlink(outside.path() / "SITE.HOM", dir.path() / "NOCTA.HOM");
    fs::create_symlink(outside.path() / "notes.txt", dir.path() / "NOCTALOG.TXT");
    fs::create_symlink(outside.path() / "notes.txt", dir.path() / "MATCHES.TXT");

    auto run = RunNocta(dir, {"FIND=M 57"});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(outside.Read("SITE.HOM"), home);  // read through the link, never written through it
    EXPECT_EQ(outside.Read("notes.txt"), "someone else's file\n");
    EXPECT_TRUE(Has(run.standardError, "Unable to Write Home Location file")) << run.standardError;
    EXPECT_TRUE(Has(run.standardError, "CAN'T WRITE TO OBSERVING LOG NOCTALOG.TXT")) << run.standardError;
    EXPECT_EQ(run.exitCode, 2);
    for (const char* name : {"NOCTA.HOM", "NOCTALOG.TXT", "MATCHES.TXT"})
        EXPECT_TRUE(fs::is_symlink(dir.path() / name));
}

TEST(FileSafety, LinksInsideTheFolderAreFollowed) {
    TempDir dir;
    WriteHome(dir.str(), "NOCTA.HOM", 2461000);
    fs::create_directory(dir.path() / "logs");
    fs::create_symlink("logs/night.txt", dir.path() / "NOCTALOG.TXT");
    auto run = RunNocta(dir, {"FIND=M 57"});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_TRUE(fs::is_symlink(dir.path() / "NOCTALOG.TXT"));
    EXPECT_TRUE(Has(dir.Read("logs/night.txt"), "Command1: FIND=M 57 Successful"));
}

TEST(FileSafety, MatchesFileThatCannotBeWrittenIsLoggedAsThat) {
    TempDir dir;
    WriteHome(dir.str(), "NOCTA.HOM", 2461000);
    fs::create_directory(dir.path() / "MATCHES.TXT");
    auto run = RunNocta(dir, {"FIND=M 57"});
    EXPECT_EQ(run.exitCode, 2);
    std::string log = dir.Read("NOCTALOG.TXT");
    EXPECT_TRUE(Has(log, "Command1: FIND=M 57 Error: CANNOT OPEN TEMPORARY OUTPUT FILE MATCHES.TXT\r\n")) << log;
    EXPECT_FALSE(Has(log, "Object not found")) << log;
}

TEST(FileSafety, CatalogsThatAreNoFilesAreRefusedAtOnce) {
    TempDir dir;
    WriteHome(dir.str(), "NOCTA.HOM", 2461000);
    ASSERT_EQ(mkfifo((dir.path() / "PIPE.NCT").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir.path() / "ZERO.NCT");
    fs::create_directory(dir.path() / "FOLDER.NCT");
    for (const char* name : {"PIPE.NCT", "ZERO.NCT", "FOLDER.NCT"}) {
        SCOPED_TRACE(name);
        auto run = RunNocta(dir, {std::string("CAT=") + name});
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_LT(run.seconds, 15);
        EXPECT_TRUE(Has(dir.Read("NOCTALOG.TXT"), std::string("Error: Cannot Open Catalog ") + name + "\r\n"));
    }
}

TEST(FileSafety, HomeFileThatIsNoFileEndsTheStartWithItsMessage) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"FIFO", [](const fs::path& p) { mkfifo(p.c_str(), 0644); }},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(dir.path() / "NOCTA.HOM");
        auto run = RunNocta(dir, {"X"});
        ASSERT_FALSE(run.timedOut);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(Has(run.standardError, "Unable to read Home Location file")) << run.standardError;
    }
}

TEST(FileSafety, ReadOnlyFilesAreRefusedAsAPlainWriteWouldBe) {
    // Run as an ordinary user: root may write a read-only file, as its plain open would.
    if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs root and setpriv";
    TempDir dir;
    WriteHome(dir.str(), "NOCTA.HOM", 0);  // no first-use date: the start writes the home file back
    dir.Write("MATCHES.TXT", "the user's report\r\n");
    const std::string home = dir.Read("NOCTA.HOM");
    const uid_t nobody = 65534;
    ASSERT_EQ(chown(dir.path().c_str(), nobody, nobody), 0);
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        ASSERT_EQ(chown(entry.path().c_str(), nobody, nobody), 0);
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }

    auto run = testing::RunProgram("/usr/bin/setpriv",
                                   {"--reuid=65534", "--regid=65534", "--clear-groups", "--inh-caps=-sys_time",
                                    "--bounding-set=-sys_time", NOCTA_BINARY, "FIND=M 57"},
                                   testing::ProgramEnvironment(dir), 30);
    ASSERT_FALSE(run.timedOut);
    EXPECT_TRUE(Has(run.standardError, "Unable to Write Home Location file " + dir.str() + "/NOCTA.HOM"))
        << run.standardError;
    EXPECT_EQ(dir.Read("NOCTA.HOM"), home);
    EXPECT_EQ(dir.Read("MATCHES.TXT"), "the user's report\r\n");
    std::string log = dir.Read("NOCTALOG.TXT");
    EXPECT_TRUE(Has(log, "Command1: FIND=M 57 Error: CANNOT OPEN TEMPORARY OUTPUT FILE MATCHES.TXT\r\n")) << log;
    EXPECT_EQ(run.exitCode, 2);
    for (const char* name : {"NOCTA.HOM", "MATCHES.TXT"})
        EXPECT_EQ(fs::status(dir.path() / name).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read)
            << name;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".nocta-"), std::string::npos) << entry.path();
}

TEST(CommandLine, UnknownOptionsEndTheRunBeforeAnythingElse) {
    for (std::vector<std::string> arguments : {std::vector<std::string>{"-x"}, {"--verbose"}, {"FIND=M", "-57"}}) {
        SCOPED_TRACE(arguments.back());
        TempDir dir;
        auto run = RunNocta(dir, arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(run.standardError.rfind(
                      "nocta: unknown option " + arguments.back() + "\nUsage: nocta [--quiet] [--] [SCRIPT]\n", 0),
                  0u)
            << run.standardError;
        EXPECT_TRUE(fs::is_empty(dir.path()));  // no AppDir seeded, no log written
    }
}

}  // namespace
}  // namespace nocta
