// The real program under Xvfb: the window icon, decoded only after the first frame, still
// reaches the main window.
#include <gtest/gtest.h>

#include <unistd.h>

#include "support/fake_platform.h"
#include "support/run_program.h"

namespace nocta {
namespace {

bool OnPath(const char* program) {
    return testing::RunProgram("/bin/sh", {"-c", std::string("command -v ") + program}, {}, 10).exitCode == 0;
}

TEST(WindowIcon, ReachesTheMainWindowAfterTheFirstFrame) {
    for (const char* tool : {"xvfb-run", "xwininfo", "xprop"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    testing::TempDir dir;
    // The program's windows, polled for their icon's sizes until one has them.
    const std::string poll = R"sh("$1" "STAY=1" >/dev/null 2>&1 & pid=$!
for i in $(seq 100); do
  sleep 0.1
  for w in $(xwininfo -root -tree | awk '/"nocta" "nocta"/ {print $1}'); do
    xprop -id "$w" _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)" | sort -u > "$HOME/sizes"
    [ -s "$HOME/sizes" ] && break 2
  done
done
kill $pid
cat "$HOME/sizes")sh";
    auto run = testing::RunProgram("xvfb-run", {"-a", "sh", "-c", poll, "sh", NOCTA_BINARY},
                                   {{"NOCTA_APPDIR", dir.str() + "/app"},
                                    {"HOME", dir.str()},
                                    {"XDG_DATA_HOME", ""},
                                    {"QT_QPA_PLATFORM", ""},
                                    {"TZ", "UTC"}},
                                   60);
    ASSERT_FALSE(run.timedOut);
    EXPECT_NE(run.standardOutput.find("Icon (48 x 48)"), std::string::npos) << run.standardOutput << run.standardError;
    EXPECT_NE(run.standardOutput.find("Icon (64 x 64)"), std::string::npos) << run.standardOutput;
}

}  // namespace
}  // namespace nocta
