// Setting the computer's clock from a GPS or telescope without the right to
// do it is refused. Tests run as root, so the check runs in a child whose
// CAP_SYS_TIME is dropped first, and calls the clock only after seeing it gone.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/posix/posix_clock.h"
#include "support/run_program.h"

namespace nocta::testing {
namespace {

constexpr int kCapSysTime = 25;

bool HasClockRight() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("CapEff:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> kCapSysTime) & 1;
    }
    return true;  // unknown: assume the right is there, and do not call
}

TEST(ClockRight, SettingTheClockWithoutTheRightIsRefused) {
    if (std::getenv("NOCTA_CLOCK_RIGHT_CHILD") != nullptr) {
        ASSERT_FALSE(HasClockRight()) << "CAP_SYS_TIME still held: not calling the clock";
        PosixClock clock;
        EXPECT_FALSE(clock.SetSystemClockUT({2000, 1, 1, 0, 0, 0}));
        return;
    }
    if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "util-linux setpriv is missing";
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    auto run = RunProgram("/usr/bin/setpriv",
                          {"--bounding-set=-sys_time", "--inh-caps=-sys_time", self,
                           "--gtest_filter=ClockRight.SettingTheClockWithoutTheRightIsRefused"},
                          {{"NOCTA_CLOCK_RIGHT_CHILD", "1"}}, 30);
    EXPECT_EQ(run.exitCode, 0) << run.standardOutput << run.standardError;
    EXPECT_NE(run.standardOutput.find("[  PASSED  ] 1 test"), std::string::npos) << run.standardOutput;
}

}  // namespace
}  // namespace nocta::testing
