// What the real program prints on a terminal: a script run's log lines on standard output and
// its errors on standard error, the options that shape that, and write errors of --help and
// --version. Redirections are made by /bin/sh, as a user's shell makes them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "e2e/program_environment.h"
#include "platform/posix/posix_console.h"
#include "support/fake_platform.h"
#include "support/run_program.h"

namespace nocta {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

testing::ProgramRun RunNocta(const TempDir& dir, const std::vector<std::string>& arguments) {
    return testing::RunProgram(NOCTA_BINARY, arguments, testing::ProgramEnvironment(dir), 30);
}

// The program started by the shell with `redirection` after its arguments.
testing::ProgramRun RunRedirected(const TempDir& dir, const std::vector<std::string>& arguments,
                                  const std::string& redirection) {
    std::vector<std::string> shellArguments = {"-c", "exec \"$0\" \"$@\" " + redirection, NOCTA_BINARY};
    shellArguments.insert(shellArguments.end(), arguments.begin(), arguments.end());
    return testing::RunProgram("/bin/sh", shellArguments, testing::ProgramEnvironment(dir), 30);
}

// The log's lines as a terminal shows them: LF line ends, no blank lines.
std::string LogAsShown(const std::string& log) {
    std::istringstream lines(log);
    std::string line;
    std::string shown;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(' ') != std::string::npos) shown += line + "\n";
    }
    return shown;
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string LastLines(const std::string& text, int count) {
    std::size_t start = text.size();
    for (int i = 0; i <= count && start > 0; ++i) start = text.rfind('\n', start - 1);
    return start == std::string::npos ? text : text.substr(start + 1);
}

TEST(TerminalOutput, EveryLogLineOnStandardOutputAndTheErrorOnStandardErrorToo) {
    TempDir dir;
    auto run = RunNocta(dir, {"FIND=M 57;BOGUS=1"});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 2);
    const std::string log = dir.Read("NOCTALOG.TXT");
    ASSERT_NE(log.find("Command1: FIND=M 57 Successful\r\n"), std::string::npos) << log;
    EXPECT_EQ(run.standardOutput, LogAsShown(log));  // the log itself keeps its CR LF and blank lines
    EXPECT_EQ(log.rfind("  \r\nCOMMAND LOG WRITTEN ", 0), 0u) << log;
    EXPECT_EQ(run.standardError, "nocta: Command2: BOGUS=1 Error: Command not Recognized\n");
}

TEST(TerminalOutput, OneFileForBothStreamsShowsAnErrorOnce) {
    TempDir dir;
    auto run = RunRedirected(dir, {"FIND=NOSUCHOBJECT"}, "2>&1");
    EXPECT_EQ(run.exitCode, 2);
    const std::string error = "Command1: FIND=NOSUCHOBJECT Error: Object not found in FULL.NCT";
    EXPECT_EQ(LastLines(run.standardOutput, 1), "nocta: " + error + "\n") << run.standardOutput;
    EXPECT_EQ(Count(run.standardOutput, error), 1) << run.standardOutput;
}

TEST(TerminalOutput, ClosedStandardStreamsAreTakenByTheNullDevice) {
    // In a child: closing this process's own streams would blind the test.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(STDOUT_FILENO);
        close(STDERR_FILENO);
        KeepStandardStreamsOpen();
        // A file opened now must not become standard output, which the log lines go to.
        int next = open("/dev/zero", O_RDONLY);
        struct stat out {};
        struct stat error {};
        struct stat null {};
        bool ok = next > STDERR_FILENO && fstat(STDOUT_FILENO, &out) == 0 && fstat(STDERR_FILENO, &error) == 0 &&
                  stat("/dev/null", &null) == 0 && out.st_rdev == null.st_rdev && error.st_rdev == null.st_rdev;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(TerminalOutput, OptionsQuietAndTheEndOfOptions) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        bool shown;           // the log lines reach standard output
        const char* logLine;  // a line the command log holds afterwards
    };
    const Case cases[] = {
        {{"--quiet", "FIND=M 57"}, 0, false, "Command1: FIND=M 57 Successful"},
        {{"FIND=M 57", "--quiet"}, 0, false, "Command1: FIND=M 57 Successful"},
        {{"--quiet", "BOGUS=1"}, 2, false, "Command1: BOGUS=1 Error: Command not Recognized"},
        // After "--" nothing is an option: these are script commands, refused as such.
        {{"--", "-x"}, 2, true, "Command1: -x Error: No 'equal sign' in command"},
        {{"--quiet", "--", "--quiet"}, 2, false, "Command1: --quiet Error: No 'equal sign' in command"},
        {{"--", "FIND=M", "57"}, 0, true, "Command1: FIND=M 57 Successful"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        TempDir dir;
        auto run = RunNocta(dir, c.arguments);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.standardError;
        const std::string log = dir.Read("NOCTALOG.TXT");
        EXPECT_NE(log.find(std::string(c.logLine) + "\r\n"), std::string::npos) << log;
        if (c.shown) {
            EXPECT_NE(run.standardOutput.find(std::string(c.logLine) + "\n"), std::string::npos) << run.standardOutput;
        } else {
            EXPECT_EQ(run.standardOutput, "");
            EXPECT_EQ(run.standardError, "");
        }
    }
}

TEST(TerminalOutput, HelpAndVersionReportAWriteError) {
    struct Case {
        const char* option;
        const char* redirection;
        const char* error;
    };
    const Case cases[] = {
        {"--help", ">/dev/full", "nocta: write error: No space left on device\n"},
        {"--version", ">/dev/full", "nocta: write error: No space left on device\n"},
        {"--help", ">&-", "nocta: write error: Bad file descriptor\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.redirection);
        TempDir dir;
        auto run = RunRedirected(dir, {c.option}, c.redirection);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.standardError, c.error);
        EXPECT_TRUE(fs::is_empty(dir.path()));
    }
    TempDir dir;
    auto help = RunNocta(dir, {"--help", "--bogus"});  // the first option decides
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.standardError, "");
    EXPECT_EQ(LastLines(help.standardOutput, 2),
              "Report bugs to: <https://github.com/noctas/nocta/issues>\n"
              "Home page: <https://github.com/noctas/nocta>\n");
}

}  // namespace
}  // namespace nocta
