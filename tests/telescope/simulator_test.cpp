// The NexStar simulator as a client other than this program sees it: the
// published serial commands, and state that GoTo, time and place leave behind.
#include <fcntl.h>
#include <termios.h>

#include <gtest/gtest.h>

#include "telescope/sim_support.h"

namespace nocta::testing {
namespace {

class NexStarSim : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<Simulator> sim;
    int fd = -1;

    void Start(std::vector<std::string> options) {
        sim = std::make_unique<Simulator>("celestron", options, (dir.path() / "sim.log").string());
        ASSERT_FALSE(sim->path().empty());
        fd = open(sim->path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        termios tio{};
        tcgetattr(fd, &tio);
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
    }
    void TearDown() override {
        if (fd >= 0) close(fd);
    }
    // Sends a command, returns the reply up to and with its "#" (within 2 s).
    std::string Ask(const std::string& command) {
        if (write(fd, command.data(), command.size()) != static_cast<ssize_t>(command.size())) return "write failed";
        std::string reply;
        char c;
        pollfd p{fd, POLLIN, 0};
        while (poll(&p, 1, 2000) > 0 && read(fd, &c, 1) == 1) {
            reply += c;
            if (c == '#') break;
        }
        return reply;
    }
};

TEST_F(NexStarSim, AnswersAndKeepsState) {
    Start({"--slew-rate", "20"});
    struct Step {
        std::string command, reply;
    };
    const std::string time = std::string("\x14\x05\x00\x07\x04\x19\xfb\x01", 8);   // 20:05:00 7/4/25, UT-5, DST
    const std::string place = std::string("\x21\x2a\x00\x01\x06\x0f\x1e\x00", 8);  // 33 42' S, 6 15' 30" E
    const Step steps[] = {
        {"Kx", "x#"},        {"V", "\x04\x15#"},
        {"m", "\x01#"},      {"t", "\x02#"},
        {"T\x01", "#"},      {"t", "\x01#"},
        {"H" + time, "#"},   {"W" + place, "#"},
        {"w", place + "#"},  {"J", "\x01#"},
        {"E", "4000,2000#"}, {"S2000,1000", "#"},  // sync
        {"E", "2000,1000#"}, {"e", "20000000,10000000#"},
        {"L", "0#"},         {"r40000000,F0000000", "#"},
        {"L", "1#"},         {"M", "#"},
        {"L", "0#"},
    };
    for (const Step& step : steps) EXPECT_EQ(Ask(step.command), step.reply) << "after " << step.command;
    // The clock runs on from the time set: seconds may have ticked.
    std::string now = Ask("h");
    ASSERT_EQ(now.size(), 9u);
    EXPECT_EQ(now.substr(0, 2), time.substr(0, 2));
    EXPECT_LE(static_cast<unsigned char>(now[2]), 2);
    EXPECT_EQ(now.substr(3), time.substr(3) + "#");

    // A GoTo ends at the target: 90 degrees of RA at 20 degrees per second.
    EXPECT_EQ(Ask("r60000000,F0000000"), "#");
    EXPECT_EQ(Ask("L"), "1#");
    std::string state = "1#";
    for (int i = 0; i < 100 && state == "1#"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        state = Ask("L");
    }
    EXPECT_EQ(state, "0#");
    EXPECT_EQ(Ask("e"), "60000000,F0000000#");
    EXPECT_EQ(Ask("E"), "6000,F000#");
}

}  // namespace
}  // namespace nocta::testing
