// Each writer runs in a child that is killed with SIGKILL at a random moment of
// its work; every file must then hold its old or its new content, at once for
// the files that are replaced, and after the next start (which undoes a killed
// append) for the appended ones. Nothing a writer leaves may stay.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "durability/writers_fixture.h"

namespace nocta {
namespace {

using testing::TempDir;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct ChildRun {
    bool killed = false;  // still working when the signal came
    double seconds = 0;   // from the start of the write to the end of the child
};

// Runs `write` in a child; kills it `delay` seconds after it starts writing (never when negative).
ChildRun RunChild(const std::function<void()>& write, double delay) {
    int ready[2];
    if (pipe(ready) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        char go = 1;
        if (::write(ready[1], &go, 1) != 1) _exit(3);
        write();
        _exit(0);
    }
    close(ready[1]);
    char go = 0;
    (void)!read(ready[0], &go, 1);
    close(ready[0]);
    auto start = Clock::now();
    if (delay >= 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ChildRun run;
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

bool IsOldOrNew(const std::vector<std::string>& now, const std::vector<std::string>& old,
                const std::vector<std::string>& whole) {
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] != old[i] && now[i] != whole[i]) return false;
    return true;
}

int TrialsPerWriter() {
    const char* text = std::getenv("NOCTA_CRASH_TRIALS");
    return text ? std::max(1, std::atoi(text)) : 120;
}

TEST(KilledWriters, EveryFileIsOldOrNew) {
    TempDir shipped;
    testing::MakeShippedFolder(shipped);
    std::mt19937 random(20261218);
    const int trials = TrialsPerWriter();
    int totalKills = 0;

    for (const auto& writer : testing::AllWriters(shipped.str())) {
        const bool seeds = writer.name == "first-start copy";
        const std::string nextShipped = seeds ? shipped.str() : "";

        // The content before and after a complete run, and how long one run takes.
        TempDir reference;
        writer.prepare(reference, reference.str());
        auto old = testing::Snapshot(reference.str(), writer.files);
        std::vector<double> durations;
        std::vector<std::string> whole;
        for (int i = 0; i < 5; ++i) {
            TempDir scratch;
            writer.prepare(scratch, scratch.str());
            durations.push_back(RunChild([&] { writer.write(scratch.str()); }, -1).seconds);
            whole = testing::Snapshot(scratch.str(), writer.files);
        }
        ASSERT_NE(whole, old) << writer.name << ": a complete run changes nothing";
        std::sort(durations.begin(), durations.end());
        const double duration = durations[durations.size() / 2];

        int kills = 0, cutRightAfter = 0, cutForReader = 0, cutAfterRestart = 0, leftAfterRestart = 0;
        std::uniform_real_distribution<double> when(0, duration * 1.2);
        for (int trial = 0; trial < trials; ++trial) {
            TempDir dir;
            writer.prepare(dir, dir.str());
            auto run = RunChild([&] { writer.write(dir.str()); }, when(random));
            if (run.killed) ++kills;
            auto now = testing::Snapshot(dir.str(), writer.files);
            if (!IsOldOrNew(now, old, whole)) ++cutRightAfter;
            if (writer.read) {
                // A search started before any restart sees whole records only.
                TempDir copy;
                fs::copy(dir.path(), copy.path(), fs::copy_options::recursive);
                writer.read(copy.str());
                if (!IsOldOrNew(testing::Snapshot(copy.str(), writer.files), old, whole)) ++cutForReader;
            }

            testing::NextStart(dir.str(), nextShipped);
            now = testing::Snapshot(dir.str(), writer.files);
            if (!IsOldOrNew(now, old, whole)) ++cutAfterRestart;
            leftAfterRestart += static_cast<int>(testing::LeftOvers(dir.str()).size());
        }
        totalKills += kills;
        std::cout << writer.name << ": " << kills << " of " << trials << " runs killed while writing (one run "
                  << duration * 1000 << " ms); cut files right after the kill " << cutRightAfter << ", for a reader "
                  << cutForReader << ", after the next start " << cutAfterRestart << "; left-over temporaries or marks "
                  << leftAfterRestart << "\n";
        EXPECT_EQ(cutAfterRestart, 0) << writer.name;
        EXPECT_EQ(cutForReader, 0) << writer.name;
        EXPECT_EQ(leftAfterRestart, 0) << writer.name;
        // Replaced files are whole at every moment, not only after a repair.
        const bool appends = writer.name == "catalog append" || writer.name == "log append";
        if (!appends) {
            EXPECT_EQ(cutRightAfter, 0) << writer.name;
        }
        // The kills must land inside the writes, or the test proves nothing.
        EXPECT_GT(kills, trials / 8) << writer.name;
    }
    std::cout << "kills in total: " << totalKills << "\n";
}

}  // namespace
}  // namespace nocta
