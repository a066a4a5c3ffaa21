#include "platform/posix/posix_console.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>

#include "app/program_options.h"

namespace nocta {

namespace {

bool SameOpenFile(int first, int second) {
    struct stat a {};
    struct stat b {};
    return fstat(first, &a) == 0 && fstat(second, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

void KeepStandardStreamsOpen() {
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is this one: every lower one is open.
        int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != stream) close(opened);
    }
}

void StandardStreamsConsole::LogLine(const std::string& line, bool error) {
    if (silent) return;
    // Flushed at once: a script that waits for hours shows each command when it ends.
    if (!error || !SameOpenFile(STDOUT_FILENO, STDERR_FILENO)) {
        WriteText(stdout, line + "\n");
        std::fflush(stdout);
    }
    if (error) WriteText(stderr, "nocta: " + line + "\n");
}

}  // namespace nocta
